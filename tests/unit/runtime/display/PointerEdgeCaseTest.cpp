#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {
namespace {

// A button drawn around its registration point, as pop-in buttons are.
std::shared_ptr<Container> centredButton(const std::string& name, double x, double y) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    c->graphics().beginFill(0x00FF00);
    c->graphics().drawRect(-40, -40, 80, 80);
    c->setPosition(x, y);
    return c;
}

class PointerEdgeCases : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::vector<std::string> log;
    Listener note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
};

// Scaled to nothing (a button about to pop in): it covers no point of the stage.
TEST_F(PointerEdgeCases, ObjectScaledToZeroTakesNoPointerAndHitsNothing) {
    auto button = centredButton("button", 600, 400);
    app.stage().addChild(button);
    button->setScale(0);
    EXPECT_EQ(app.stage().hitTarget({10, 10}), &app.stage());
    EXPECT_EQ(app.stage().hitTarget({600, 400}), &app.stage());
    EXPECT_FALSE(button->hitTestPoint(10, 10, true));

    auto holder = std::make_shared<Container>();
    holder->addChild(centredButton("inner", 0, 0));
    holder->setPosition(300, 300);
    holder->setScaleY(0);
    app.stage().addChild(holder);
    EXPECT_EQ(app.stage().hitTarget({10, 700}), &app.stage());
    EXPECT_FALSE(holder->hitTestPoint(10, 700, true));
}

// A mask scaled to nothing shows nothing, so nothing under it takes the pointer.
TEST_F(PointerEdgeCases, MaskScaledToZeroLetsNothingThrough) {
    auto button = centredButton("button", 600, 400);
    auto mask = centredButton("mask", 0, 0);
    app.stage().addChild(button);
    app.stage().addChild(mask);
    button->setMask(mask);
    mask->setScale(0);
    EXPECT_EQ(app.stage().hitTarget({600, 400}), &app.stage());
}

// The roll area of a container ends when the pointer leaves it, even when the child the pointer
// was over is taken away under it.
TEST_F(PointerEdgeCases, RollOutReachesAncestorsWhenTheHoveredChildIsRemoved) {
    auto panel = std::make_shared<Container>();
    auto button = centredButton("button", 100, 100);
    panel->addChild(button);
    app.stage().addChild(panel);
    panel->addEventListener(events::ROLL_OVER, note("panel over"));
    panel->addEventListener(events::ROLL_OUT, note("panel out"));
    app.pointerMove(100, 100);
    ASSERT_EQ(log, std::vector<std::string>{"panel over"});

    panel->removeChild(*button);
    app.stage().refreshPointer();
    EXPECT_EQ(log, (std::vector<std::string>{"panel over", "panel out"}));

    // Back over a new child: one fresh roll-over, not a second one without an out between.
    panel->addChild(centredButton("again", 100, 100));
    app.stage().refreshPointer();
    EXPECT_EQ(log, (std::vector<std::string>{"panel over", "panel out", "panel over"}));
}

}  // namespace
}  // namespace rt
