// Changes where nothing is painted leave the tree above unmarked, so the renderer walks nothing
// for them (a hidden clip keeps playing on many screens); what is painted stays right.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "fixtures/Pictures.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/RenderState.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

constexpr int kW = 120, kH = 90;

std::shared_ptr<Shape> box(double w, double h, uint32_t rgb) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

// A hidden group with an animated piece inside, and a red square masked by a group whose
// second piece is hidden.
struct Scene {
    Scene() {
        hidden = std::make_shared<Container>();
        auto inner = std::make_shared<Container>();
        piece = box(10, 10, 0x2040A0);
        inner->addChild(piece);
        hidden->addChild(inner);
        hidden->setVisible(false);
        stage().addChild(hidden);

        masked = box(100, 60, 0xD9453A);
        masked->setPosition(10, 20);
        stage().addChild(masked);
        mask = std::make_shared<Container>();
        mask->addChild(box(30, 30, 0x00FF00));
        maskHidden = box(30, 30, 0x00FF00);
        maskHidden->setPosition(50, 0);
        maskHidden->setVisible(false);
        mask->addChild(maskHidden);
        mask->setPosition(20, 30);
        stage().addChild(mask);
        masked->setMask(mask);
    }
    Stage& stage() { return app.stage(); }

    Application app{kW, kH, 24};
    std::shared_ptr<Container> hidden, mask;
    std::shared_ptr<Shape> piece, masked, maskHidden;
};

bool samePicture(cairo_surface_t* a, cairo_surface_t* b) {
    return testing::compare(a, b).pixels == 0;
}

TEST(HiddenChangeMarks, OnlyWhatCanBePaintedMarksTheTree) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> before, change;
        bool treeMarked;
    };
    const auto nothing = [](Scene&) {};
    const Case cases[] = {
        {"a piece inside a hidden group moves", nothing, [](Scene& s) { s.piece->setX(40); },
         false},
        {"a hidden piece of a mask moves", nothing, [](Scene& s) { s.maskHidden->setX(0); }, false},
        // A mask's shape counts whether the mask is shown or not.
        {"a piece of a hidden mask moves", [](Scene& s) { s.mask->setVisible(false); },
         [](Scene& s) { s.mask->getChildAt(0)->setX(-10); }, true},
        {"the hidden group is shown after its piece moved", nothing,
         [](Scene& s) {
             s.piece->setX(40);
             s.hidden->setVisible(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        c.before(s);
        Renderer r(s.stage(), kW, kH);
        r.render(s.stage());
        c.change(s);
        EXPECT_EQ(s.stage().renderState().subtreeDirty, c.treeMarked);
        r.render(s.stage());
        Renderer fresh(s.stage(), kW, kH);
        fresh.render(s.stage());
        EXPECT_TRUE(samePicture(r.surface(), fresh.surface()));
    }
}

}  // namespace
}  // namespace rt
