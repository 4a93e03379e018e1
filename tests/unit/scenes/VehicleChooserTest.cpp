// The vehicle screen's rules: vehicle 1 on entry, a press on badge N chooses N and shows it, the
// page buttons move the strip only from a resting page, and the teardown stops input and moves.
#include <gtest/gtest.h>

#include <filesystem>

#include "doubles/GameApplication.h"
#include "library/home/VehicleScreenSymbol.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "scenes/VehicleChooserClip.h"
#include "webgame/DataVo.h"

namespace sudrovan {
namespace {

// Builds the vehicle screen from the game's own art and plays it through pointer presses at stage
// positions, then reads the outcome from DataVo::petNo, the frame of the preview and the x of the
// badge strip. A press on a badge changes the first two, and a page button starts a move of the
// strip that needs frames to finish. The tests therefore run eight frames before they expect the
// strip at rest. The last test needs no stage and checks the rule that turns a child's name into a
// vehicle number.
constexpr double kStripY = 560;

// Stage x of the badge in slot 0..3 of the page that shows.
double slotX(int slot) {
    // FIRST_PAGE_X serves for both pages: once the strip rests on the second page, badges 5 to 8
    // stand where 1 to 4 stood.
    return kStripFirstItemX + VehicleChooserClip::FIRST_PAGE_X + slot * kStripItemStep;
}

class Chooser : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    rt::SymbolLibrary library;
    std::shared_ptr<VehicleChooserClip> chooser;

    void SetUp() override {
        DataVo::petNo = 5;  // left over from an earlier game
        defineVehicleScreen(library, art);
        chooser = library.createAs<VehicleChooserClip>("VehicleChooser");
        ASSERT_NE(chooser, nullptr);
        app.stage().addChild(chooser);
        // Runs after the chooser is on the stage, so that its entry scripts have finished before a
        // test looks at the chosen vehicle.
        app.runPendingScripts();
    }
    void press(double x, double y) {
        app.pointerDown(x, y);
        app.pointerUp(x, y);
    }
    // Uses the child's own x and y as stage coordinates, which holds only while the chooser itself
    // stands unshifted at the stage's origin.
    void pressChild(const char* name) {
        auto c = chooser->getChildByName(name);
        ASSERT_NE(c, nullptr) << name;
        press(c->x(), c->y());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    double stripX() const { return chooser->getChildByName("conter")->x(); }
    // The preview has one frame per vehicle, so its current frame is the number of the vehicle it
    // shows.
    int shown() const {
        return std::static_pointer_cast<rt::Clip>(chooser->getChildByName("Show"))->currentFrame();
    }
};

TEST_F(Chooser, EntryChoosesVehicleOneAndPreviewsIt) {
    EXPECT_EQ(DataVo::petNo, 1);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(stripX(), VehicleChooserClip::FIRST_PAGE_X);
    frames(5);
    EXPECT_EQ(shown(), 1) << "the preview stays on its vehicle";
}

TEST_F(Chooser, PressOnEachBadgeChoosesItsVehicleAndKeepsIt) {
    for (int n = 1; n <= 8; ++n) {
        // Badges 5 to 8 are on the second page, so the strip has to come to rest there before slot
        // 0 means badge 5.
        if (n == 5) {
            pressChild("btnDown");
            frames(8);
            ASSERT_EQ(stripX(), VehicleChooserClip::SECOND_PAGE_X);
        }
        // The second press lands on the badge already chosen and must keep it, not switch it off.
        for (int twice = 0; twice < 2; ++twice) {
            press(slotX((n - 1) % 4), kStripY);
            EXPECT_EQ(DataVo::petNo, n);
            EXPECT_EQ(shown(), n);
        }
        frames(2);
        EXPECT_EQ(shown(), n);
    }
}

TEST_F(Chooser, PressesOffTheBadgesChangeNothing) {
    // Vehicle 3 is chosen first because 1 is the choice on entry; a stray press that reset the
    // choice would otherwise go unnoticed.
    press(slotX(2), kStripY);
    ASSERT_EQ(DataVo::petNo, 3);
    press((slotX(0) + slotX(1)) / 2, kStripY);  // the tray between two badges
    press(640, 300);                            // the preview
    press(640, 120);                            // the backdrop
    EXPECT_EQ(DataVo::petNo, 3);
    EXPECT_EQ(shown(), 3);
}

TEST_F(Chooser, PageButtonsMoveOnlyFromARestingPage) {
    pressChild("btnUp");  // already on the first page
    frames(8);
    EXPECT_EQ(stripX(), VehicleChooserClip::FIRST_PAGE_X);

    pressChild("btnDown");
    frames(1);
    // After one frame the strip must lie strictly between the two pages, which proves that the
    // next two presses really come during the move.
    const double moving = stripX();
    EXPECT_LT(moving, VehicleChooserClip::FIRST_PAGE_X);
    EXPECT_GT(moving, VehicleChooserClip::SECOND_PAGE_X);
    pressChild("btnUp");  // mid-move: neither page
    pressChild("btnDown");
    frames(8);
    EXPECT_EQ(stripX(), VehicleChooserClip::SECOND_PAGE_X);

    pressChild("btnDown");  // already on the second page
    frames(8);
    EXPECT_EQ(stripX(), VehicleChooserClip::SECOND_PAGE_X);
    pressChild("btnUp");
    frames(8);
    EXPECT_EQ(stripX(), VehicleChooserClip::FIRST_PAGE_X);
}

TEST_F(Chooser, DistoryStopsTheRunningMoveAndAllInputTwiceOver) {
    pressChild("btnDown");
    frames(1);
    // Taken in mid-move, so the strip must stay between the pages: neither running on to the
    // second nor jumping back to the first.
    const double stopped = stripX();
    chooser->distory();
    chooser->distory();
    frames(8);
    EXPECT_EQ(stripX(), stopped);
    EXPECT_FALSE(app.tweens().isTweening(*chooser->getChildByName("conter")));
    press(slotX(1), kStripY);
    pressChild("btnUp");
    pressChild("btnDown");
    frames(8);
    EXPECT_EQ(DataVo::petNo, 1);
    EXPECT_EQ(stripX(), stopped);
}

// The ring is decoration: a strip without one chooses all the same, and its absence is no fault
// for the log.
TEST_F(Chooser, AStripWithoutItsRingChoosesAndLogsNothingMissing) {
    auto conter = std::static_pointer_cast<rt::Container>(chooser->getChildByName("conter"));
    ASSERT_NE(conter->getChildByName("ring"), nullptr);
    conter->removeChild(*conter->getChildByName("ring"));
    rt::clearTraceLog();
    press(slotX(2), kStripY);
    EXPECT_EQ(DataVo::petNo, 3);
    EXPECT_EQ(rt::traceLog().find("missing part"), std::string::npos) << rt::traceLog();
}

TEST(ChooserItems, OnlyTheNamesOfTheEightItemsCount) {
    struct Case {
        const char* name;
        int number;
    };
    // The whole name has to match: `a` and a single digit from 1 to 8. `a10` and `a3x` begin like
    // an item but give 0, the answer for a child that is not a badge.
    for (const Case& c : {Case{"a1", 1}, Case{"a8", 8}, Case{"a4", 4}, Case{"a0", 0}, Case{"a9", 0},
                          Case{"a10", 0}, Case{"a", 0}, Case{"b3", 0}, Case{"a3x", 0},
                          Case{"a-1", 0}, Case{"ring", 0}, Case{"", 0}})
        EXPECT_EQ(VehicleChooserClip::itemNumber(c.name), c.number) << c.name;
}

}  // namespace
}  // namespace sudrovan
