/*
 * Tests Slider in two steps: snapValue as a pure calculation, then a complete slider dragged by
 * simulated pointer input. The fixture assembles track, index and thumb in a timeline, puts the
 * slider at (100, 100) and records each event as one text, so that a whole drag compares as a
 * list. With a track 300 wide and values from 0 to 1, the thumb for value v stands at stage x =
 * 100 + 300 × v.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "webgame/component/Slider.h"
#include "webgame/component/SliderEvent.h"

namespace sudrovan {
namespace {

// Rounds to the nearest step, halves upwards, and keeps the result within lo and hi. 0.53 / 0.05 =
// 10.6 goes to 11 steps, so 0.55; 7 / 5 = 1.4 goes to one step, so 5. Upwards also holds below
// zero, where -2.5 becomes -2. A snap of 0 rounds 49.5 to the whole number 50, and 1.7 is held at
// 1.
TEST(SliderSnap, StepsAndHalvesUp) {
    struct Case {
        double in, snap, lo, hi, out;
    };
    const Case cases[] = {
        {0.52, 0.05, 0, 1, 0.5}, {0.53, 0.05, 0, 1, 0.55}, {0.437, 0.05, 0, 1, 0.45},
        {49.5, 1, 0, 100, 50},   {49.5, 0, 0, 100, 50},    {-2.5, 1, -10, 10, -2},
        {2.5, 1, -10, 10, 3},    {1.7, 0.05, 0, 1, 1},     {-0.2, 0.05, 0, 1, 0},
        {7, 5, 0, 100, 5},       {8, 5, 0, 100, 10},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Slider::snapValue(c.in, c.snap, c.lo, c.hi), c.out)
            << c.in << " snap " << c.snap;
}

class SliderDrag : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::shared_ptr<Slider> slider;
    std::vector<std::string> events;
    // The cast is valid because note is attached to the slider for SliderEvent types only.
    // std::to_string writes six decimals, so the first four characters keep two of them: 0.450000
    // becomes 0.45.
    rt::Listener note = [this](rt::Event& e) {
        auto& s = static_cast<SliderEvent&>(e);
        events.push_back(s.type() + ":" + std::to_string(s.value()).substr(0, 4) + ":" +
                         s.clickTarget() + ":" + s.triggerEvent());
    };

    void SetUp() override {
        auto t = std::make_shared<rt::Timeline>();
        t->symbolName = "TestSlider";
        // The inner factory runs after part has returned, so it captures the sizes by value. x
        // shifts the drawing against the origin: -20 centres the 40 wide thumb, while 0 lets track
        // and index begin at theirs.
        auto part = [](double w, double h, double x) {
            return [w, h, x] {
                auto c = std::make_shared<rt::Container>();
                c->graphics().beginFill(0x888888);
                c->graphics().drawRect(x, -h / 2, w, h);
                return std::static_pointer_cast<rt::DisplayObject>(c);
            };
        };
        t->placements.push_back({"track", 1, 1, part(300, 20, 0), {}});
        t->placements.push_back({"index", 1, 1, part(300, 10, 0), {}});
        t->placements.push_back({"thumb", 1, 1, part(40, 40, -20), {}});
        slider = std::make_shared<Slider>(t);
        slider->setPosition(100, 100);
        app.stage().addChild(slider);
        // The maximum comes before the value, since a written value is clamped to the limits.
        slider->setMaximum(1);
        slider->setSnapInterval(0.05);
        slider->setValue(0.5);
        for (const char* type :
             {SliderEvent::CHANGE, SliderEvent::THUMB_DRAG, SliderEvent::THUMB_RELEASE})
            slider->addEventListener(type, note);
    }
};

// 3 is held at 1. New limits move the value as well: lowering the maximum to 0.1 pulls 0.25 down,
// and raising the minimum to 0.5 lifts 0.1 up.
TEST_F(SliderDrag, WritesRaiseNoEventAndClampAndMoveTheThumb) {
    slider->setValue(3);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_NEAR(slider->getChildByName("thumb")->x(), 300, 1e-9);
    slider->setValue(0.25);
    EXPECT_NEAR(slider->getChildByName("thumb")->x(), 75, 1e-9);
    EXPECT_NEAR(slider->getChildByName("index")->scaleX(), 0.25, 1e-9);
    slider->setMaximum(0.1);
    EXPECT_DOUBLE_EQ(slider->value(), 0.1);
    slider->setMaximum(1);
    slider->setMinimum(0.5);
    EXPECT_DOUBLE_EQ(slider->value(), 0.5);
    EXPECT_TRUE(events.empty());
}

// Each move reports thumbDrag, with a change before it if the snapped value differs. x = 231.1 is
// 0.437 of the track and snaps to 0.45. Releasing adds thumbRelease and then a change, even though
// the value stays at 1.
TEST_F(SliderDrag, DragReportsChangesDragsAndClosingPair) {
    app.pointerDown(250, 100);  // on the thumb at value 0.5
    app.pointerMove(250, 100);  // same value: a drag report only
    app.pointerMove(100 + 0.437 * 300, 100);
    app.pointerMove(900, 100);  // past the end: held at the maximum
    app.pointerUp(900, 100);
    app.pointerMove(120, 100);  // after release: nothing
    EXPECT_EQ(events, (std::vector<std::string>{
                          "thumbDrag:0.50:thumb:mouse", "change:0.45:thumb:mouse",
                          "thumbDrag:0.45:thumb:mouse", "change:1.00:thumb:mouse",
                          "thumbDrag:1.00:thumb:mouse", "thumbRelease:1.00:thumb:mouse",
                          "change:1.00:thumb:mouse"}));
}

TEST_F(SliderDrag, PressAndReleaseInPlaceStillClosesAndLeavingStageUnhooks) {
    app.pointerDown(250, 100);
    app.pointerUp(250, 100);
    EXPECT_EQ(events, (std::vector<std::string>{"thumbRelease:0.50:thumb:mouse",
                                                "change:0.50:thumb:mouse"}));
    events.clear();
    app.stage().removeChild(*slider);
    app.stage().addChild(slider);  // hooked again on return
    // The return to the stage has hooked the slider up again, so dispose has to undo that second
    // hooking for the drag below to stay unreported.
    slider->dispose();
    app.pointerDown(250, 100);
    app.pointerMove(200, 100);
    app.pointerUp(200, 100);
    EXPECT_TRUE(events.empty());
}

TEST(SliderEventText, ListsFieldsInOrderAndClones) {
    SliderEvent e(SliderEvent::CHANGE, 0.5, "thumb", "mouse", 0);
    EXPECT_EQ(e.toString(),
              "[SliderEvent type=\"change\" value=0.5 bubbles=false cancelable=false keyCode=0 "
              "triggerEvent=\"mouse\" clickTarget=\"thumb\"]");
    const SliderEvent c = e.clone();
    EXPECT_EQ(c.type(), "change");
    EXPECT_EQ(c.value(), 0.5);
    EXPECT_EQ(c.clickTarget(), "thumb");
    EXPECT_FALSE(c.bubbles());
}

}  // namespace
}  // namespace sudrovan
