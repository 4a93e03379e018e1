// Where a press is answered: the survey finds the area each press handler really gets, with what
// lies over it taken away and a parent's listener answering for all its children.
#include "runtime/display/PressAreas.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/Boxes.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {
namespace {

using testing::box;

void onPress(DisplayObject& o, const char* type = events::CLICK) {
    o.addEventListener(type, [](Event&) {});
}

const PressArea* areaOf(const std::vector<PressArea>& areas, const std::string& path) {
    for (const auto& a : areas)
        if (a.path == path)
            return &a;
    return nullptr;
}

TEST(PressAreas, CountOnlyWhatAPressReachesAndGoToTheListeningAncestor) {
    Application app(400, 200, 24);
    Stage& stage = app.stage();
    auto root = box("root", 0, 0, 0, 0);
    stage.addChild(root);
    // A 100 x 100 button with its right half under a cover that takes presses itself.
    auto button = box("button", 0, 0, 100, 100);
    onPress(*button, events::MOUSE_DOWN);
    root->addChild(button);
    auto cover = box("cover", 50, 0, 100, 100);
    root->addChild(cover);
    // Two small pieces whose shared parent listens: they answer as one, with the gap between.
    auto pair = box("pair", 200, 0, 0, 0);
    pair->addChild(box("left", 0, 0, 20, 20));
    pair->addChild(box("right", 80, 80, 20, 20));
    onPress(*pair);
    root->addChild(pair);
    // Drawn but closed to presses: nothing.
    auto shut = box("shut", 320, 0, 60, 60);
    onPress(*shut, events::MOUSE_UP);
    shut->setMouseEnabled(false);
    shut->setMouseChildren(false);
    root->addChild(shut);

    const auto areas = surveyPressAreas(stage, 4);
    ASSERT_EQ(areas.size(), 2u);
    const PressArea* b = areaOf(areas, "root.button");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bounds, (Rect{0, 0, 48, 100}));
    const PressArea* p = areaOf(areas, "root.pair");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->bounds, (Rect{200, 0, 100, 100}));
    EXPECT_FALSE(areaOf(areas, "root.cover"));  // no listener: not a press target
}

}  // namespace
}  // namespace rt
