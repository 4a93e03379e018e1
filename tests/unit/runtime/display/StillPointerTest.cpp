/*
 * Checks that a pointer which stays put still gets its over and out events when the scene changes
 * beneath it. Each table row starts from the same scene with the pointer at (100, 100), lets a
 * frame report "up", applies its change, then runs two more frames and compares the names
 * collected by a listener on the stage. A row's optional setup must come before the pointer's
 * move, and its change after the first frame. A separate test lets a timeline make the change.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "doubles/GameApplication.h"
#include "fixtures/Boxes.h"
#include "runtime/application/Application.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {
namespace {

using testing::square;

// The square child is what the pointer can hit; the position goes on the container. So "up" at
// (50, 50) with size 100 spans 50 to 150 and holds the resting pointer.
std::shared_ptr<Container> button(const std::string& name, double x, double y, double size) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    c->addChild(square(0, 0, size));
    c->setPosition(x, y);
    return c;
}

// The stage under a pointer resting at (100, 100): the button "up" (in "holder") over the button
// "low". Anything that changes what is under the pointer must send over/out on the next frame,
// however still the pointer is.
struct Scene {
    Application& app;
    std::shared_ptr<Container> low = button("low", 0, 0, 200);
    std::shared_ptr<Container> holder = std::make_shared<Container>();
    std::shared_ptr<Container> up = button("up", 50, 50, 100);
    // Same numbers as "up", so as its mask it leaves the whole button open to the pointer until a
    // case moves or clears it.
    std::shared_ptr<Shape> mask = square(50, 50, 100);
    std::shared_ptr<Container> hidden = std::make_shared<Container>();  // not shown
    std::shared_ptr<Container> cover = button("cover", 600, 600, 100);  // in `hidden`
    std::shared_ptr<DisplayObject> ghost = std::make_shared<Shape>();   // never on the stage
    // Takes no pointer and lets none through to what it holds.
    std::shared_ptr<Container> sealed = std::make_shared<Container>();
    std::shared_ptr<Container> inner = button("inner", 600, 600, 100);  // in `sealed`
    // Takes the pointer for everything drawn in it; on the stage only where a case puts it.
    std::shared_ptr<Container> pane = std::make_shared<Container>();

    explicit Scene(Application& a) : app(a) {
        holder->setName("holder");
        // Later children lie on top, so from the bottom up the order is low, holder, hidden,
        // sealed. The "reordered" case depends on this: index 2 lifts "low" above "holder".
        app.stage().addChild(low);
        app.stage().addChild(holder);
        holder->addChild(up);
        hidden->setVisible(false);
        hidden->addChild(cover);
        app.stage().addChild(hidden);
        sealed->setMouseEnabled(false);
        sealed->setMouseChildren(false);
        sealed->addChild(inner);
        app.stage().addChild(sealed);
        pane->setName("pane");
        pane->setMouseChildren(false);
    }
    // The cast is unchecked and relies on button() adding its square as the first child, so pass
    // only containers made that way.
    Shape& drawingOf(Container& c) { return static_cast<Shape&>(*c.getChildAt(0)); }
};

struct Case {
    const char* what;
    // May be null when a row needs no setup. `change` is called without a check, so each row must
    // supply one, if only an empty lambda.
    std::function<void(Scene&)> before;  // sets the scene up before the pointer comes to rest
    std::function<void(Scene&)> change;  // then, between frames
    const char* over;                    // the object the pointer is over after the next frame
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

const std::vector<Case> kCases = {
    {"nothing", nullptr, [](Scene&) {}, "up"},
    {"moved away", nullptr, [](Scene& s) { s.up->setX(500); }, "low"},
    {"hidden", nullptr, [](Scene& s) { s.up->setVisible(false); }, "low"},
    {"ancestor hidden", nullptr, [](Scene& s) { s.holder->setVisible(false); }, "low"},
    {"input off", nullptr, [](Scene& s) { s.up->setMouseEnabled(false); }, "holder"},
    {"children closed", nullptr, [](Scene& s) { s.holder->setMouseChildren(false); }, "holder"},
    {"drawing cleared", nullptr, [](Scene& s) { s.drawingOf(*s.up).graphics().clear(); }, "low"},
    {"covered", nullptr, [](Scene& s) { s.app.stage().addChild(button("top", 0, 0, 300)); }, "top"},
    {"removed", nullptr, [](Scene& s) { s.holder->removeChild(*s.up); }, "low"},
    {"reordered", nullptr, [](Scene& s) { s.app.stage().setChildIndex(*s.low, 2); }, "low"},
    {"masked off", nullptr,
     [](Scene& s) {
         s.mask->setX(400);
         s.app.stage().addChild(s.mask);
         s.up->setMask(s.mask);
     },
     "low"},
    {"mask moved",
     [](Scene& s) {
         // The mask is now topmost and under the pointer, yet the first frame must still report
         // "up": a shape serving as a mask takes no pointer itself.
         s.app.stage().addChild(s.mask);
         s.up->setMask(s.mask);
     },
     [](Scene& s) { s.mask->setX(400); }, "low"},
    {"hidden mask's holder moved",
     [](Scene& s) {
         // A mask clips even while its holder is invisible. Shifting the holder by 400 carries the
         // mask's left edge from 50 to 450, past the pointer, so "up" is clipped away there.
         s.hidden->addChild(s.mask);
         s.up->setMask(s.mask);
     },
     [](Scene& s) { s.hidden->setX(400); }, "low"},
    {"hidden mask redrawn",
     [](Scene& s) {
         s.hidden->addChild(s.mask);
         s.up->setMask(s.mask);
     },
     [](Scene& s) { s.mask->graphics().clear(); }, "low"},
    {"masked object gone",
     [](Scene& s) {
         // On top of everything, but only as the mask of an object that is not shown.
         s.app.stage().addChild(s.mask);
         // While the ghost lives, the square is only a mask and is passed over. Once the ghost is
         // destroyed it is an ordinary drawing again, on top, and the hit goes to its parent, the
         // stage.
         s.ghost->setMask(s.mask);
     },
     [](Scene& s) { s.ghost.reset(); }, "stage"},
    {"moved while sealed, then opened", nullptr,
     [](Scene& s) {
         // The move alone changes nothing the pointer can reach; opening the container does. The
         // new position must count although it was set while closed.
         s.inner->setPosition(50, 50);
         s.sealed->setMouseChildren(true);
     },
     "inner"},
    {"moved while sealed inside a pane",
     [](Scene& s) {
         s.app.stage().addChild(s.pane);
         // Takes `sealed` off the stage and into the pane. The pane answers for whatever is drawn
         // inside it, so even a button in a sealed container must count when it slides under the
         // pointer.
         s.pane->addChild(s.sealed);
     },
     [](Scene& s) { s.inner->setPosition(50, 50); }, "pane"},
    {"sealed mask's holder moved",
     [](Scene& s) {
         s.sealed->addChild(s.mask);
         s.up->setMask(s.mask);
     },
     [](Scene& s) { s.sealed->setX(400); }, "low"},
    {"moved while hidden, then shown", nullptr,
     [](Scene& s) {
         s.cover->setPosition(50, 50);
         s.hidden->setVisible(true);
     },
     "cover"},
};

class StillPointer : public ::testing::TestWithParam<Case> {
  protected:
    sudrovan::GameApplication app;
    std::vector<std::string> overs;
};

TEST_P(StillPointer, SeesEveryChangeUnderIt) {
    const Case& c = GetParam();
    Scene scene(app);
    // One listener on the stage is enough because the event bubbles up from its target, whose name
    // tells which object was entered.
    app.stage().addEventListener(events::MOUSE_OVER, [this](Event& e) {
        auto* t = dynamic_cast<DisplayObject*>(e.target());
        overs.push_back(t ? t->name() : "?");
    });
    if (c.before)
        c.before(scene);
    app.pointerMove(100, 100);
    app.runFrame(app.frameMilliseconds());
    // Stops here if the starting point is wrong, since the later comparison would then say nothing
    // about the change.
    ASSERT_EQ(overs, std::vector<std::string>{"up"});

    c.change(scene);
    app.runFrame(app.frameMilliseconds());
    // The whole list is compared, so an over repeated on this frame would add an extra entry and
    // fail.
    app.runFrame(app.frameMilliseconds());
    const std::vector<std::string> expected = std::string(c.over) == "up"
                                                  ? std::vector<std::string>{"up"}
                                                  : std::vector<std::string>{"up", c.over};
    EXPECT_EQ(overs, expected);
}

// Test names may hold only letters, digits and underscores, so spaces and apostrophes are dropped:
// "mask moved" becomes "maskmoved". Rows must still differ after that, as duplicate names are
// rejected.
INSTANTIATE_TEST_SUITE_P(Changes, StillPointer, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name += *p;
    return name;
});

// A timeline moving its child away from a still pointer: the pointer leaves it on that frame.
TEST(StillPointerTimeline, ChildMovedByItsTimelineGetsOut) {
    sudrovan::GameApplication app;
    auto t = std::make_shared<Timeline>();
    t->totalFrames = 2;
    Keyframe here;
    Keyframe away;
    away.frame = 2;
    away.x = 500;
    t->placements.push_back(
        {"slider", 1, 2, [] { return button("slider", 0, 0, 200); }, {here, away}});
    auto clip = std::make_shared<Clip>(t);
    // Holds the clip on its first frame, so the pointer can settle on the slider before the second
    // keyframe takes it to x = 500.
    clip->stop();
    app.stage().addChild(clip);
    auto slider = clip->getChildByName("slider");
    ASSERT_TRUE(slider);
    std::vector<std::string> log;
    slider->addEventListener(events::MOUSE_OVER, [&] { log.push_back("over"); });
    slider->addEventListener(events::MOUSE_OUT, [&] { log.push_back("out"); });
    app.pointerMove(100, 100);
    app.runFrame(app.frameMilliseconds());
    clip->play();
    // Only one frame runs after play(), so the out must come on the very frame that moves the
    // slider.
    app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(log, (std::vector<std::string>{"over", "out"}));
}

}  // namespace
}  // namespace rt
