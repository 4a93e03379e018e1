/*
 * Drives a whole application by pointer calls and checks which display object each position and
 * event ends up at. The hit tests ask the stage for its target directly, while the event tests
 * attach logging listeners, send moves, presses and releases, and compare the log as one ordered
 * list. That makes both the order of events and the lack of extra ones part of what is checked.
 * Boxes are opaque to the pointer and are placed by their top left corner, so the expected targets
 * can be read off the coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/GameApplication.h"
#include "fixtures/Boxes.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {
namespace {

using testing::box;

// Each test gets a fresh application and an empty log, so nothing hovered, pressed or dragged in
// one test carries over into the next.
class PointerRouting : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::vector<std::string> log;
    // The entry names the event's target, not the object the listener sits on: a listener on the
    // stage writes "click@a" when the click began at `a` and bubbled up. The closure keeps its own
    // copy of `what` but reaches the log through `this`, so it must not run after the fixture is
    // gone.
    Listener note(const std::string& what) {
        return [this, what](Event& e) {
            // A target that is not a display object gives a null pointer here and is logged as
            // "?".
            auto* t = dynamic_cast<DisplayObject*>(e.target());
            log.push_back(what + "@" + (t ? t->name() : "?"));
        };
    }
};

TEST_F(PointerRouting, DeepestInteractiveObjectTakesThePointerNotTheShape) {
    auto button = box("button", 100, 100, 50, 50);
    auto panel = std::make_shared<Container>();
    panel->setName("panel");
    panel->addChild(button);
    app.stage().addChild(panel);
    // The panel has no drawing of its own; the point lies in the button's 100..150 square, and the
    // button, being the deeper of the two that take input, wins. Where nothing is drawn, the stage
    // itself is the answer, not null.
    EXPECT_EQ(app.stage().hitTarget({120, 120}), button.get());
    EXPECT_EQ(app.stage().hitTarget({10, 10}), &app.stage());
}

TEST_F(PointerRouting, MouseFlagsDecideTheTarget) {
    auto button = box("button", 100, 100, 50, 50);
    auto panel = std::make_shared<Container>();
    panel->setName("panel");
    panel->addChild(button);
    auto below = box("below", 0, 0, 400, 400);
    app.stage().addChild(below);
    app.stage().addChild(panel);

    // The flags are changed step by step on the same tree, so each check depends on the settings
    // left by the ones before it.
    panel->setMouseChildren(false);  // one area: the panel takes it
    EXPECT_EQ(app.stage().hitTarget({120, 120}), panel.get());
    panel->setMouseChildren(true);
    // An object that takes no input hands a hit on its drawing to the nearest ancestor that does.
    button->setMouseEnabled(false);
    EXPECT_EQ(app.stage().hitTarget({120, 120}), panel.get());
    button->setMouseEnabled(true);
    panel->setMouseEnabled(false);  // its children still take input
    EXPECT_EQ(app.stage().hitTarget({120, 120}), button.get());
    button->setMouseEnabled(false);  // nobody on the way takes it: the stage does
    EXPECT_EQ(app.stage().hitTarget({120, 120}), &app.stage());
    // Closed to input with all its children: the pointer goes through to what lies below.
    panel->setMouseChildren(false);
    EXPECT_EQ(app.stage().hitTarget({120, 120}), below.get());
    // The panel takes input again as one area, but its only drawing was the button's. With that
    // hidden there is nothing of the panel left to hit, and the point falls through to `below`.
    button->setVisible(false);
    panel->setMouseEnabled(true);
    EXPECT_EQ(app.stage().hitTarget({120, 120}), below.get());  // invisible objects take no input
}

TEST_F(PointerRouting, ClickNeedsDownAndUpOnTheSameObject) {
    auto a = box("a", 0, 0, 100, 100);
    auto b = box("b", 200, 0, 100, 100);
    app.stage().addChild(a);
    app.stage().addChild(b);
    // Listening on the stage catches a click on either box. The second press goes down in `a`
    // (0..100) and up in `b` (200..300), so a click given to `b` or to the stage would show as an
    // extra entry.
    app.stage().addEventListener(events::CLICK, note("click"));
    app.pointerDown(50, 50);
    app.pointerUp(60, 60);
    app.pointerDown(50, 50);
    app.pointerUp(250, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"click@a"}));
}

TEST_F(PointerRouting, ACancelledPressIsAReleaseOverNothingWithNoClick) {
    auto a = box("a", 0, 0, 100, 100);
    app.stage().addChild(a);
    std::vector<Point> releasedAt;
    // The position has to be read inside the listener: the stage reports the faraway release point
    // only while the event is being sent, and the real pointer position again afterwards.
    app.stage().addEventListener(events::MOUSE_UP,
                                 [&](Event&) { releasedAt.push_back(app.stage().pointer()); });
    a->addEventListener(events::MOUSE_UP, note("up"));
    app.stage().addEventListener(events::CLICK, note("click"));
    // Nothing pressed: the stage still hears a release over nothing (what a tap carries ends).
    app.stage().cancelPress();
    ASSERT_EQ(releasedAt.size(), 1u);

    app.pointerDown(50, 50);
    app.stage().cancelPress();
    ASSERT_EQ(releasedAt.size(), 2u);
    for (const Point& at : releasedAt)
        EXPECT_FALSE(app.stage().hitTestPoint(at.x, at.y))
            << "the release lies away from everything";
    EXPECT_FALSE(app.stage().pointerPressed());
    EXPECT_EQ(app.stage().pointer(), (Point{50, 50})) << "the pointer itself has not moved";
    // The press has already ended, so this release reaches `a` as a plain mouse-up and completes
    // no click.
    app.pointerUp(50, 50);  // the real release, after the press was ended
    EXPECT_EQ(log, (std::vector<std::string>{"up@a"}))
        << "the pressed object hears only the real one";
}

TEST_F(PointerRouting, RollOverTreatsChildrenAsOneAreaButOverBubblesPerChild) {
    auto group = std::make_shared<Container>();
    group->setName("group");
    auto left = box("left", 0, 0, 100, 100);
    auto right = box("right", 100, 0, 100, 100);
    group->addChild(left);
    group->addChild(right);
    app.stage().addChild(group);
    group->addEventListener(events::ROLL_OVER, note("rollOver"));
    group->addEventListener(events::ROLL_OUT, note("rollOut"));
    group->addEventListener(events::MOUSE_OVER, note("over"));
    group->addEventListener(events::MOUSE_OUT, note("out"));
    // On the way in, the bubbling over comes before the group's roll-over; on the way out, the out
    // comes before the roll-out. Crossing x = 100 swaps the child, which gives an out and an over
    // but no roll event.
    app.pointerMove(50, 50);   // into left
    app.pointerMove(150, 50);  // left → right: still inside the group
    app.pointerMove(500, 50);  // out of everything
    EXPECT_EQ(log, (std::vector<std::string>{"over@left", "rollOver@group", "out@left",
                                             "over@right", "out@right", "rollOut@group"}));
}

TEST_F(PointerRouting, ObjectMovingUnderStillPointerGetsOverOnNextFrame) {
    auto a = box("a", 300, 300, 50, 50);
    app.stage().addChild(a);
    a->addEventListener(events::ROLL_OVER, note("rollOver"));
    app.pointerMove(10, 10);
    a->setPosition(0, 0);
    // Moving the object sends nothing by itself; the hover is worked out again when a frame runs,
    // although the pointer has stayed at (10, 10).
    EXPECT_TRUE(log.empty());
    app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(log, (std::vector<std::string>{"rollOver@a"}));
}

TEST_F(PointerRouting, DragLockedOnPointerOrKeepingTheGrabOffset) {
    auto a = box("a", 100, 100, 50, 50);
    app.stage().addChild(a);
    app.pointerMove(110, 120);
    // Grabbed at (110, 120) with the box at (100, 100), the offset is (10, 20). It is kept through
    // the drag, so a pointer at (210, 220) puts the box at (200, 200).
    a->startDrag(false);
    app.pointerMove(210, 220);
    EXPECT_DOUBLE_EQ(a->x(), 200);
    EXPECT_DOUBLE_EQ(a->y(), 200);
    a->stopDrag();
    // Locking moves the box's origin to the pointer at once, from 200 to 210, before the pointer
    // has moved at all.
    a->startDrag(true);
    EXPECT_DOUBLE_EQ(a->x(), 210);
    app.pointerMove(300, 310);
    EXPECT_DOUBLE_EQ(a->x(), 300);
    EXPECT_DOUBLE_EQ(a->y(), 310);
    a->stopDrag();
    app.pointerMove(0, 0);
    EXPECT_DOUBLE_EQ(a->x(), 300);
}

TEST_F(PointerRouting, MaskLimitsInput) {
    auto a = box("a", 0, 0, 200, 200);
    auto m = std::make_shared<Shape>();
    m->graphics().beginFill(0);
    m->graphics().drawRect(0, 0, 50, 50);
    app.stage().addChild(a);
    app.stage().addChild(m);
    a->setMask(m);
    // The mask lies in front of `a` here, yet `a` is still the target: a shape used as a mask does
    // not cover what it masks. At (150, 150) the box is drawn but lies outside the 50 px mask, so
    // the stage answers.
    EXPECT_EQ(app.stage().hitTarget({25, 25}), a.get());
    EXPECT_EQ(app.stage().hitTarget({150, 150}), &app.stage());
}

TEST_F(PointerRouting, HandCursorOverButtonMode) {
    auto a = box("a", 0, 0, 100, 100);
    app.stage().addChild(a);
    a->setButtonMode(true);
    app.pointerMove(50, 50);
    EXPECT_TRUE(app.stage().wantsHandCursor());
    app.pointerMove(500, 500);
    EXPECT_FALSE(app.stage().wantsHandCursor());
}

}  // namespace
}  // namespace rt
