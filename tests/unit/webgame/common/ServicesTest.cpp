/*
 * Checks the helpers the game shares: the mouse cursor against a tool held in the hand, the saved
 * score, one-shot effects, swing and hover animations, and small scale, list and angle utilities.
 * The tests drive a GameApplication with pointer events and explicit runFrame calls, then read the
 * state of the display objects, so expected animation states are tied to frame counts. Several
 * helpers keep one instance or static state for the whole process, so the tests using them reset
 * it around their work. Score tests also point the application at a scratch directory, which keeps
 * their data apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/Tool.h"
#include "doubles/GameApplication.h"
#include "fixtures/QuietTrace.h"
#include "fixtures/ScratchDir.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "webgame/API.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/EffectManager.h"
#include "webgame/common/GameType.h"
#include "webgame/common/ShareObjectManager.h"
#include "webgame/gameHelp/ElasticBtnHelps.h"
#include "webgame/gameHelp/ShakeHelp.h"
#include "webgame/type/SaveType.h"
#include "webgame/utils/MathUtils.h"

namespace sudrovan {
namespace {

// The rectangle is drawn from the container's own origin, so x and y give its top left corner. The
// pointer positions in the tests rely on this: box(200, 0, 100, 100) is hit at (250, 50) and
// missed at (150, 150).
std::shared_ptr<rt::Container> box(double x, double y, double w, double h) {
    auto c = std::make_shared<rt::Container>();
    c->graphics().beginFill(0x3366FF);
    c->graphics().drawRect(0, 0, w, h);
    c->setPosition(x, y);
    return c;
}

// Starts with one dynamic and one static button registered, the cursor hidden and no hand item.
// The tool sits at (500, 500), away from the points the tests visit.
class Cursor : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::shared_ptr<rt::Container> next = box(0, 0, 100, 100);
    std::shared_ptr<rt::Container> slider = box(200, 0, 100, 100);
    std::shared_ptr<rt::Container> tool = box(500, 500, 20, 20);
    void SetUp() override {
        CursorManager::resetInstance();
        for (auto& o : {next, slider, tool})
            app.stage().addChild(o);
        // The tool takes no mouse input, so it can't become the pointer's target in place of a
        // button.
        tool->setMouseEnabled(false);
        app.stage().setCursorVisible(false);
        CursorManager::getInstance().addDynamic(next);
        CursorManager::getInstance().addStatic(slider);
    }
    // Runs before the fixture's members are destroyed, so the manager is reset while the stage and
    // the registered objects still exist.
    void TearDown() override { CursorManager::resetInstance(); }
};

TEST_F(Cursor, OverButtonSwapsToolForCursorAndBack) {
    CursorManager::getInstance().addHandsItem(tool);
    app.pointerMove(50, 50);
    EXPECT_FALSE(tool->visible());
    EXPECT_TRUE(app.stage().cursorVisible());
    // (150, 150) lies outside both buttons, so this move is a roll out with no roll over to
    // follow.
    app.pointerMove(150, 150);
    EXPECT_TRUE(tool->visible());
    EXPECT_FALSE(app.stage().cursorVisible());
}

// Visits the dynamic and then the static button. With no hand item there is nothing to swap, so
// the cursor stays hidden as SetUp left it.
TEST_F(Cursor, WithoutHandItemCursorIsUntouched) {
    app.pointerMove(50, 50);
    app.pointerMove(250, 50);
    EXPECT_FALSE(app.stage().cursorVisible());
    EXPECT_TRUE(tool->visible());
}

TEST_F(Cursor, ClearDynamicDropsNextButtonKeepsStaticSlider) {
    CursorManager::getInstance().addHandsItem(tool);
    CursorManager::getInstance().clearAllDynamic();
    app.pointerMove(50, 50);
    EXPECT_FALSE(app.stage().cursorVisible());
    // (250, 50) is on the slider, which spans x from 200 to 300. It still swaps tool and cursor
    // because clearAllDynamic leaves the static entries in place.
    app.pointerMove(250, 50);
    EXPECT_TRUE(app.stage().cursorVisible());
    EXPECT_FALSE(tool->visible());
}

TEST_F(Cursor, NoneWhileOverShowsCursorAndLeavesToolAsItWas) {
    CursorManager::getInstance().addHandsItem(tool);
    app.pointerMove(50, 50);
    // Rolling over the button has already shown the cursor. Hiding it again makes the check below
    // prove that passing nullptr shows it.
    app.stage().setCursorVisible(false);
    CursorManager::getInstance().addHandsItem(nullptr);
    EXPECT_TRUE(app.stage().cursorVisible());
    EXPECT_FALSE(tool->visible());
}

TEST_F(Cursor, NewHandItemDoesNotHideTheCursor) {
    // SetUp hides the cursor, so it is shown first; otherwise a hide done by addHandsItem would go
    // unnoticed.
    app.stage().setCursorVisible(true);
    CursorManager::getInstance().addHandsItem(tool);
    EXPECT_TRUE(app.stage().cursorVisible());
}

// Nobody calls a remove method here: taking the object off the stage is enough to drop both its
// entry and its rollOver listener.
TEST_F(Cursor, LeavingTheStageUnregistersAnObject) {
    app.stage().removeChild(*next);
    EXPECT_FALSE(CursorManager::getInstance().isDynamic(*next));
    EXPECT_FALSE(next->hasEventListener("rollOver"));
}

TEST_F(Cursor, StaticObjectAddedTwiceIsOneEntryAndRemovingItTwiceIsHarmless) {
    // SetUp has already added the slider. Had this made a second entry, the single removal below
    // would leave isStatic true.
    CursorManager::getInstance().addStatic(slider);  // twice: one entry
    CursorManager::getInstance().removeStatic(slider);
    EXPECT_FALSE(CursorManager::getInstance().isStatic(*slider));
    CursorManager::getInstance().removeStatic(slider);  // harmless
}

TEST(Store, FreshStoreShowsZeroAndAScoreWrittenByAnotherRunIsRead) {
    rt::testing::ScratchDir dir;
    ShareObjectManager::resetInstance();
    {
        sudrovan::GameApplication app;
        app.platform().dataDir = dir.path();
        EXPECT_EQ(ShareObjectManager::getInstance().scoreText(), "0");
        // Deleting a key that was never stored reports false; the delete of the stored score
        // further down reports true.
        EXPECT_FALSE(ShareObjectManager::getInstance().deleteSharedData("LOCK"));
    }
    ShareObjectManager::resetInstance();
    // The score is written inside runInChild, with the instance reset before and after. The 700
    // read later must therefore come from the shared directory, not from a value still held in
    // memory.
    const int code = rt::testing::runInChild([&] {
        ShareObjectManager::resetInstance();
        sudrovan::GameApplication app;
        app.platform().dataDir = dir.path();
        ShareObjectManager::getInstance().setShareData(SaveType::SCROE, int64_t{700});
        ShareObjectManager::resetInstance();
        return 0;
    });
    ASSERT_EQ(code, 0);
    sudrovan::GameApplication app;
    app.platform().dataDir = dir.path();
    auto value = ShareObjectManager::getInstance().getShareData(SaveType::SCROE);
    // Stops the test when nothing was stored, since the next line dereferences the value. std::get
    // would also throw if the score came back as another type than int64_t.
    ASSERT_TRUE(value);
    EXPECT_EQ(std::get<int64_t>(*value), 700);
    EXPECT_EQ(ShareObjectManager::getInstance().scoreText(), "700");
    EXPECT_TRUE(ShareObjectManager::getInstance().deleteSharedData(SaveType::SCROE));
    EXPECT_EQ(ShareObjectManager::getInstance().scoreText(), "0");
    ShareObjectManager::resetInstance();
}

// The score is shown as the number it is; anything else under its key shows the default and says
// so, however long it is.
TEST(Store, ScoreIsShownAsTheNumberItIsAndAnythingElseAsZero) {
    struct Case {
        const char* what;
        rt::StoreValue stored;
        const char* shown;
        bool logged;
    };
    // A real is cut toward zero, so 12.9 shows 12 and not 13. 1e300 is far beyond the int64_t
    // limit of about 9.2e18 and falls back to 0. The text is 1,048,576 nines: digits, but still
    // not a number.
    const Case cases[] = {
        {"integer", int64_t{700}, "700", false},
        {"negative integer", int64_t{-3}, "-3", false},
        {"real", 12.9, "12", false},
        {"real past any integer", 1e300, "0", true},
        {"text", std::string(1 << 20, '9'), "0", true},
        {"flag", true, "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::testing::ScratchDir dir;
        ShareObjectManager::resetInstance();
        sudrovan::GameApplication app;
        app.platform().dataDir = dir.path();
        ShareObjectManager::getInstance().setShareData(SaveType::SCROE, c.stored);
        const rt::testing::QuietTrace quiet;
        // Cleared after the value is stored, so the log checked below holds just what reading the
        // score writes.
        rt::clearTraceLog();
        EXPECT_EQ(ShareObjectManager::getInstance().scoreText(), c.shown);
        // Asked a second time on purpose: the text must stay the same and the complaint must not
        // be logged again.
        EXPECT_EQ(ShareObjectManager::getInstance().scoreText(), c.shown);
        const std::string log = rt::traceLog();
        EXPECT_EQ(log.find("SCROE") != std::string::npos, c.logged) << log;
        // The first and last match coincide when the key is logged once. When it isn't logged both
        // are npos, so the check holds for the quiet cases too.
        EXPECT_EQ(log.find("SCROE"), log.rfind("SCROE")) << "logged once: " << log;
        // Lets go of the instance while this round's application and scratch directory still
        // exist.
        ShareObjectManager::resetInstance();
    }
}

// The root holds a button of 200 by 200 that counts clicks, which shows whether input gets through
// while an effect plays. API is reset at both ends because effects are requested through its
// shared event listener.
class Effects : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    rt::SymbolLibrary library;
    std::shared_ptr<rt::Container> root = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> button = box(0, 0, 200, 200);
    int clicks = 0;
    rt::Listener onClick = [this] { ++clicks; };

    void SetUp() override {
        API::reset();
        // The tests count on these lengths: an effect starts on frame 1, so "long" needs nine more
        // frames to end, "short" three and "single" none.
        for (auto [name, frames] : {std::pair{"long", 10}, {"short", 4}, {"single", 1}}) {
            auto t = std::make_shared<rt::Timeline>();
            t->symbolName = name;
            t->totalFrames = frames;
            library.defineClip(t);
        }
        app.platform().library = &library;
        app.stage().addChild(root);
        root->addChild(button);
        button->addEventListener("click", onClick);
        EffectManager::init(root);
        EffectManager::init(root);  // a second init subscribes no second time
    }
    void TearDown() override { API::reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    void tap() {
        app.pointerDown(50, 50);
        app.pointerUp(50, 50);
    }
    // The button and the blocker are plain Containers, so counting the children of another type
    // leaves just the playing effects.
    int effectsOnRoot() const {
        int n = 0;
        for (const auto& c : root->childList())
            n += c->typeName() != "Container";
        return n;
    }
};

TEST_F(Effects, PlaysAtCentreBlocksInputUntilLastFrame) {
    API::eventListener().send(GameType::EFFECT, "long");
    ASSERT_EQ(effectsOnRoot(), 1);
    auto effect = root->getChildAt(1);
    // With no point given the effect goes to the centre, half of 1280 by 768.
    EXPECT_EQ(effect->x(), 640);
    EXPECT_EQ(effect->y(), 384);
    // Child 0 is the button and child 1 the effect, so the blocker lies on top and takes the tap
    // before the button can.
    EXPECT_EQ(root->getChildAt(2), EffectManager::blocker());
    tap();
    EXPECT_EQ(clicks, 0);
    frames(9);  // frame 10 reached: the effect ends
    EXPECT_EQ(effectsOnRoot(), 0);
    EXPECT_EQ(EffectManager::blocker()->parent(), nullptr);
    tap();
    EXPECT_EQ(clicks, 1);
}

// "short" goes from frame 1 to 4 in 1 + 2 steps. "long", sent one step later, is then on frame 3
// and needs 7 more to reach 10. The blocker leaves with "short", so a tap counts while "long" is
// still playing.
TEST_F(Effects, OverlappingEffectsShareTheBlockerAndFirstEndFreesInput) {
    API::eventListener().send(GameType::EFFECT, "short", {}, rt::Point{10, 20});
    frames(1);
    API::eventListener().send(GameType::EFFECT, "long");
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), EffectManager::blocker());
    frames(2);  // "short" reaches its frame 4
    EXPECT_EQ(effectsOnRoot(), 1);
    EXPECT_EQ(EffectManager::blocker()->parent(), nullptr);
    tap();
    EXPECT_EQ(clicks, 1);
    frames(7);
    EXPECT_EQ(effectsOnRoot(), 0);
}

TEST_F(Effects, SingleFrameEndsWhereShownAndMissingIsIgnored) {
    API::eventListener().send(GameType::EFFECT, "single");
    // A frame of zero milliseconds is enough, as the clip already stands on its last frame.
    app.runFrame(0);
    EXPECT_EQ(effectsOnRoot(), 0);
    EXPECT_EQ(EffectManager::blocker()->parent(), nullptr);
    API::eventListener().send(GameType::EFFECT, "missing");
    // Only the button is left: an unknown name adds neither an effect nor the blocker, which would
    // otherwise keep swallowing input.
    EXPECT_EQ(root->numChildren(), 1);
}

class Helpers : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    std::shared_ptr<rt::Container> item = box(100, 100, 20, 20);
    std::shared_ptr<rt::Container> other = box(300, 100, 20, 20);
    void SetUp() override {
        ShakeHelp::resetInstance();
        app.stage().addChild(item);
        app.stage().addChild(other);
    }
    void TearDown() override { ShakeHelp::resetInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
};

TEST_F(Helpers, SwingTiltsClockwiseOnARightMoveAndSettlesWithOvershoot) {
    ShakeHelp::getInstance().setShakeData(item);
    frames(3);
    EXPECT_NEAR(item->rotation(), 0, 1e-5);  // the seven-digit degree factor leaves a trace
    // A jump of 60 px to the right, from 100 to 160. The speed of 48 is 0.8 of it, and atan(48/35)
    // is a tilt of about 53.9 degrees.
    item->setX(160);
    frames(1);  // speed 48 → atan(48/35)
    EXPECT_NEAR(item->rotation(), std::atan(48.0 / 35) * MathUtils::DEG_FACTOR, 1e-4);
    // Remembers a negative tilt from any of the 30 frames, so the overshoot is proved without
    // fixing the frame it falls on.
    bool leftBack = false;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        leftBack = leftBack || item->rotation() < 0;
    }
    EXPECT_TRUE(leftBack);
    EXPECT_NEAR(item->rotation(), 0, 0.01);
}

TEST_F(Helpers, ASwingDyingAwayStopsTouchingTheTilt) {
    ShakeHelp::getInstance().setShakeData(item);
    item->setX(160);
    frames(40);  // the swing is long out of sight, though its speed is not quite 0
    const double rested = item->rotation();
    EXPECT_NEAR(rested, 0, 0.01);
    frames(10);
    // Compared exactly, not nearly: even a tiny further write to the rotation would fail here.
    EXPECT_EQ(item->rotation(), rested);
}

TEST_F(Helpers, NewTargetStraightensOldStopKeepsTilt) {
    ShakeHelp::getInstance().setShakeData(item);
    item->setX(140);
    frames(1);
    ASSERT_GT(item->rotation(), 10);
    // Switching targets sets the old one upright at once, with no frame in between.
    ShakeHelp::getInstance().setShakeData(other);
    EXPECT_EQ(item->rotation(), 0);
    other->setX(340);
    frames(1);
    const double tilt = other->rotation();
    ASSERT_NE(tilt, 0);
    // After stop there is no current target, so the next setShakeData has nothing to straighten
    // and the other item keeps its tilt.
    ShakeHelp::getInstance().stop();
    ShakeHelp::getInstance().setShakeData(item);
    EXPECT_EQ(other->rotation(), tilt);
}

TEST_F(Helpers, HoverGrowsKeepingProportionsAndShrinksFromCurrentSize) {
    auto button = box(0, 0, 100, 100);
    // Unequal scales show that the growth is a factor and not a fixed step: 2 becomes 2.2 and 0.5
    // becomes 0.55, both times 1.1.
    button->setScaleX(2);
    button->setScaleY(0.5);
    app.stage().addChild(button);
    ElasticBtnHelps hover;
    hover.setData(button);
    app.pointerMove(50, 20);
    EXPECT_TRUE(button->glow());
    frames(30);  // more than 1 s
    EXPECT_NEAR(button->scaleX(), 2.2, 1e-6);
    EXPECT_NEAR(button->scaleY(), 0.55, 1e-6);
    app.pointerMove(600, 600);
    EXPECT_FALSE(button->glow());
    frames(1);
    EXPECT_GT(button->scaleX(), 2.0);  // eased back from where it stood
    frames(30);
    EXPECT_NEAR(button->scaleX(), 2.0, 1e-6);
    hover.dispose();
    // The pointer comes back onto the button, but after dispose the hover no longer reacts.
    app.pointerMove(50, 20);
    EXPECT_FALSE(button->glow());
}

TEST(ToolScale, WidthOrHeightFromRatioCutTowardZero) {
    sudrovan::GameApplication app;
    struct Case {
        double value, total;
        int full;
        const char* dimension;
        double width, height;
    };
    // The named dimension becomes value / total × full, cut to a whole number: 3/8 of 100 is 37.5
    // and gives 37, 1/3 of 250 gives 83. A total of 0 gives 0 instead of dividing. The other
    // dimension keeps its 10.
    const Case cases[] = {
        {3, 8, 100, "width", 37, 10}, {3, 8, 100, "height", 10, 37}, {8, 8, 250, "width", 250, 10},
        {0, 8, 100, "width", 0, 10},  {1, 3, 250, "width", 83, 10},  {1, 0, 100, "width", 0, 10},
    };
    for (const auto& c : cases) {
        auto bar = box(0, 0, 10, 10);
        Tool::on_scale_Change(*bar, c.value, c.total, c.full, c.dimension);
        EXPECT_NEAR(bar->width(), c.width, 1e-9) << c.value << "/" << c.total << c.dimension;
        EXPECT_NEAR(bar->height(), c.height, 1e-9) << c.value << "/" << c.total << c.dimension;
    }
}

TEST(ToolLists, RemoveArrEmptiesInPlaceAndDegUsesSevenDigits) {
    std::vector<int> list{1, 2, 3};
    Tool::removeArr(&list);
    EXPECT_TRUE(list.empty());
    Tool::removeArr(&list);
    // The element type is spelled out because it can't be deduced from nullptr. A null list is
    // accepted, as is the already empty one above.
    Tool::removeArr<int>(nullptr);
    EXPECT_DOUBLE_EQ(MathUtils::deg(M_PI), M_PI * 57.29578);
    // The rounded factor gives about 180.0000015. An exact conversion to 180 would miss the
    // tolerance of 1e-6, so this fails if the factor is made more precise.
    EXPECT_NEAR(MathUtils::deg(M_PI), 180.0000015, 1e-6);
}

TEST(ToolEff, SecondSetEffKeepsFirstWorkingAndRemoveEffDisposesOnlySecond) {
    sudrovan::GameApplication app;
    auto screen = std::make_shared<rt::Container>();
    auto a1 = box(0, 0, 50, 50);
    a1->setName("a1");
    auto a2 = box(100, 0, 50, 50);
    a2->setName("a2");
    // Gives a2 a child of its own, the case in which switching off mouseChildren matters.
    a2->addChild(box(0, 0, 10, 10));
    screen->addChild(a1);
    screen->addChild(a2);
    app.stage().addChild(screen);
    // Buttons are looked up by child name. "nope" matches nothing and is skipped, so a single
    // entry is listed.
    Tool::setEff(screen, {"a1", "nope"});
    EXPECT_EQ(Tool::btnArr().size(), 1u);
    Tool::setEff(screen, {"a2"});
    EXPECT_FALSE(a2->mouseChildren());
    // Disposes the effects listed by the latest setEff call. a1 is no longer among them, which is
    // why it still glows below and has its listeners removed by hand at the end.
    Tool::removeEff();
    EXPECT_TRUE(Tool::btnArr().empty());
    app.pointerMove(20, 20);
    EXPECT_TRUE(a1->glow());  // the first call's effect still works
    app.pointerMove(120, 20);
    EXPECT_FALSE(a2->glow());  // the second's is gone
    app.pointerMove(600, 600);
    // Take the first group's listeners off so nothing outlives the test's objects.
    a1->removeAllEventListeners();
}

}  // namespace
}  // namespace sudrovan
