// The content the game's code looks up: every symbol exists and holds the named children the code
// requires, on the frames where the code looks for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "app/PrivacyButtonClip.h"
#include "doubles/GameApplication.h"
#include "fixtures/ContentFixture.h"
#include "library/game/GameLibrary.h"
#include "library/kit/appshell/McWin.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"

namespace sudrovan {
namespace {

class GameContent : public testing::ContentFixture<> {
  protected:
    static std::shared_ptr<rt::DisplayObject> child(rt::Container& c, const char* name) {
        return c.getChildByName(name);
    }
};

// One list defines every symbol: a symbol defined twice would mean two places claim it.
TEST_F(GameContent, TheListDefinesEachSymbolOnce) {
    // The trace log is shared by the whole process, so it is emptied first. What is found
    // afterwards comes from this one run of the definitions.
    rt::clearTraceLog();
    rt::SymbolLibrary once;
    defineGameSymbols(once, art);
    EXPECT_EQ(rt::traceLog().find("defined again"), std::string::npos) << rt::traceLog();
    // Equal name lists show that a second run defines the same set as the fixture's library holds.
    EXPECT_EQ(once.names(), library.names());
}

TEST_F(GameContent, WorkDoneAheadMakesTheSameWashPictures) {
    rt::SymbolLibrary ahead;
    defineGameSymbols(ahead, art);
    int pieces = 0;
    // Each call does one piece of work and the loop ends when a call reports none left. The count
    // must be above zero, or the comparison below would prove nothing about work done ahead.
    while (ahead.warmUpNext())
        ++pieces;
    EXPECT_GT(pieces, 0);
    auto onDemand = library.createAs<rt::Clip>("WashPet");
    auto prepared = ahead.createAs<rt::Clip>("WashPet");
    ASSERT_TRUE(onDemand && prepared);
    for (int vehicle = 1; vehicle <= onDemand->totalFrames(); ++vehicle) {
        onDemand->gotoAndStop(vehicle);
        prepared->gotoAndStop(vehicle);
        // Fatal, because the loop below reads both clips with the same index. It compares the
        // names and positions of the children, not their pixels.
        ASSERT_EQ(prepared->numChildren(), onDemand->numChildren()) << vehicle;
        for (int i = 0; i < onDemand->numChildren(); ++i) {
            const auto& a = *onDemand->getChildAt(i);
            const auto& b = *prepared->getChildAt(i);
            EXPECT_EQ(a.name(), b.name());
            EXPECT_EQ(a.x(), b.x());
            EXPECT_EQ(a.y(), b.y());
        }
    }
}

TEST_F(GameContent, EverySymbolBuildsWithoutArtErrors) {
    rt::clearTraceLog();
    // The names come from the library itself, so a newly defined symbol is covered without
    // touching this test. The log is read after the loop and printed whole, so one run shows the
    // complaints of all symbols.
    for (const auto& name : library.names()) {
        auto o = library.create(name);
        EXPECT_TRUE(o) << name;
    }
    EXPECT_EQ(rt::traceLog().find("art:"), std::string::npos) << rt::traceLog();
    EXPECT_EQ(rt::traceLog().find("library: no symbol"), std::string::npos) << rt::traceLog();
}

TEST_F(GameContent, RootHasPreloaderOnFrameOneAndStartFrameChildren) {
    auto root = library.createAs<GameMain>("GameMain");
    ASSERT_TRUE(root);
    // The loader's parts are looked up before any jump, while the root still stands on frame 1.
    // The main clip and the controls are looked up only after the jump to the label.
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(root->getChildByName("Loader_txt")));
    auto loadbar = std::dynamic_pointer_cast<rt::Container>(root->getChildByName("loadbar"));
    ASSERT_TRUE(loadbar);
    EXPECT_TRUE(loadbar->findDescendant("bar"));
    // The label lookup gives an optional, which must hold a value before the next line
    // dereferences it.
    ASSERT_TRUE(root->timeline()->frameOfLabel("startFrame"));
    root->gotoAndStop(*root->timeline()->frameOfLabel("startFrame"));
    for (const char* name : {"main", "slider", "btnMusic"})
        EXPECT_TRUE(root->getChildByName(name)) << name;
    auto main = std::dynamic_pointer_cast<rt::Clip>(root->getChildByName("main"));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->totalFrames(), 16);
}

TEST_F(GameContent, PrivacyWindowArtHoldsItsPartsAndTheHomeScreenItsButton) {
    auto win = library.createAs<McWin>("McWin");
    ASSERT_TRUE(win);
    auto txt = std::dynamic_pointer_cast<rt::TextField>(child(*win, "txt"));
    ASSERT_TRUE(txt);
    EXPECT_DOUBLE_EQ(txt->y(), -340);
    EXPECT_TRUE(txt->mask());
    ASSERT_TRUE(child(*win, "btnScroll"));
    EXPECT_DOUBLE_EQ(child(*win, "btnScroll")->y(), -260);
    EXPECT_TRUE(child(*win, "btnClose"));
    // Drawn for a stage 768 pixels high, around the origin.
    const rt::Rect b = win->getBounds(win.get());
    // Half of 768 is 384, so the art may reach from -384 to 384 in height. Across, the limits of
    // -640 and 640 allow a width of 1280.
    EXPECT_GE(b.y, -384);
    EXPECT_LE(b.y + b.height, 384);
    EXPECT_GE(b.x, -640);
    EXPECT_LE(b.x + b.width, 640);

    auto intro = library.createAs<rt::Clip>("HomeIntro");
    ASSERT_TRUE(intro);
    // The button is looked up on the intro's last frame, where the animation has come to its end.
    intro->gotoAndStop(intro->totalFrames());
    auto button = std::dynamic_pointer_cast<PrivacyButtonClip>(intro->getChildByName("btnPrivacy"));
    ASSERT_TRUE(button);
    // Measured in the intro's coordinates, so a scale put on the button there counts towards the
    // 96.
    EXPECT_GE(button->getBounds(intro.get()).width, 96);
}

TEST_F(GameContent, MainStageClipHasTheSharedButtonsOnTheirFrames) {
    auto main = library.createAs<rt::Clip>("MainStageClip");
    ASSERT_TRUE(main);
    // Frame 2 uses the names nextBtn and btnMore, while the later frames use btnNext and skipBtn.
    // The two spellings of the next button are different lookups and must not be merged.
    main->gotoAndStop(2);
    EXPECT_TRUE(main->getChildByName("nextBtn"));
    EXPECT_TRUE(main->getChildByName("btnMore"));
    std::shared_ptr<rt::DisplayObject> next, skip;
    for (int f = 3; f <= 14; ++f) {
        main->gotoAndStop(f);
        // Each frame is compared with the one before it. On frame 3 next is still null and nothing
        // is compared; from frame 4 on both pointers must match, which chains all twelve frames to
        // the same two objects.
        auto n = main->getChildByName("btnNext"), s = main->getChildByName("skipBtn");
        ASSERT_TRUE(n && s) << "frame " << f;
        // The same two objects across frames 3 to 14: a hidden next button stays hidden.
        if (next) {
            EXPECT_EQ(n, next) << "frame " << f;
            EXPECT_EQ(s, skip) << "frame " << f;
        }
        next = n;
        skip = s;
    }
    main->gotoAndStop(15);
    EXPECT_FALSE(main->getChildByName("skipBtn"));
}

// Index path from the stage down: a later path is drawn on top.
std::vector<int> drawPath(const rt::DisplayObject& o) {
    // Walks up through the parents and puts each child index in front, so the path reads from the
    // top down. Vectors compare element by element: {0, 2, 5} is above {0, 2, 3}, and {0, 2, 0} is
    // above its own parent {0, 2}. Two paths can be compared only when both objects hang under the
    // same root.
    std::vector<int> path;
    for (const rt::DisplayObject* at = &o; at->parent(); at = at->parent())
        path.insert(path.begin(), at->parent()->getChildIndex(*at));
    return path;
}

// Each washing tool rests on top of its start button, and a press on the button still reaches it.
TEST_F(GameContent, WashingToolsRestOnTopOfTheirStartButtons) {
    struct Case {
        int frame;
        const char* tool;  // a path below the main clip
    };
    for (const Case c :
         {Case{3, "sponge"}, Case{4, "shower"}, Case{5, "towel"}, Case{8, "pet.hands"}}) {
        for (int vehicle = 1; vehicle <= 8; ++vehicle) {
            // Each round uses a fresh main clip and takes it off the stage at the end, so no clip
            // from an earlier vehicle can catch the press.
            auto main = library.createAs<rt::Clip>("MainStageClip");
            app.stage().addChild(main);
            main->gotoAndStop(c.frame);
            if (auto pet = std::dynamic_pointer_cast<rt::Clip>(main->getChildByName("pet")))
                pet->gotoAndStop(vehicle);
            auto button = main->getChildByName("aaa");
            std::shared_ptr<rt::DisplayObject> tool = main;
            // Takes one name off the path per round. "pet.hands" first finds "pet" and leaves
            // "hands", then finds "hands" and leaves nothing, which ends the loop; "sponge" needs
            // one round. A missing child makes tool null, which also ends the loop and fails the
            // assertion below.
            for (std::string rest = c.tool; tool && !rest.empty();) {
                const auto dot = rest.find('.');
                tool = std::dynamic_pointer_cast<rt::Container>(tool)->getChildByName(
                    rest.substr(0, dot));
                rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
            }
            ASSERT_TRUE(button && tool) << "frame " << c.frame;
            EXPECT_GT(drawPath(*tool), drawPath(*button)) << c.tool << " vehicle " << vehicle;
            // The press lands in the middle of the button's bounds, where the resting tool could
            // cover it.
            const rt::Rect b = button->getBounds(nullptr);
            const rt::DisplayObject* hit =
                app.stage().hitTarget({b.x + b.width / 2, b.y + b.height / 2});
            bool onButton = false;
            // The hit may be a part deep inside the button, so the button is searched for among
            // the hit object and all its parents.
            for (const rt::DisplayObject* o = hit; o; o = o->parent())
                onButton = onButton || o == button.get();
            EXPECT_TRUE(onButton) << c.tool << " vehicle " << vehicle;
            app.stage().removeChild(*main);
        }
    }
}

// The vehicle comes to the sponge dirty, its own vehicle's dirt over it and under the foam, and
// is clean from the shower on. The dirt takes no presses.
TEST_F(GameContent, SpongeStepShowsTheChosenVehicleDirty) {
    for (int vehicle = 1; vehicle <= 8; ++vehicle) {
        // petNo is static and decides which dirt is shown, so it is set before the clip is made
        // and moved to its frame.
        DataVo::petNo = vehicle;
        auto main = library.createAs<rt::Clip>("MainStageClip");
        main->gotoAndStop(3);
        auto dirt = std::dynamic_pointer_cast<rt::Clip>(main->getChildByName("dirt"));
        ASSERT_TRUE(dirt) << vehicle;
        EXPECT_EQ(dirt->currentFrame(), vehicle);
        // A higher child index is drawn later, so the order from the bottom must be pet, dirt,
        // blankMC.
        EXPECT_GT(main->getChildIndex(*dirt), main->getChildIndex(*main->getChildByName("pet")));
        EXPECT_LT(main->getChildIndex(*dirt),
                  main->getChildIndex(*main->getChildByName("blankMC")));
        // Both flags must be off: with either one on, the expression is true and the check fails.
        EXPECT_FALSE(dirt->mouseEnabled() || dirt->mouseChildren());
        EXPECT_FALSE(dirt->getBounds(nullptr).isEmpty());
        for (int f : {4, 5}) {
            main->gotoAndStop(f);
            EXPECT_FALSE(main->getChildByName("dirt")) << "frame " << f;
        }
    }
    // The static outlives this test, so it is put back to 1 for the tests that follow in the same
    // process.
    DataVo::petNo = 1;
}

}  // namespace
}  // namespace sudrovan
