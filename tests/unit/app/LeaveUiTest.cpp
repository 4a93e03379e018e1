/*
 * Drives the leave dialog through a real stage: keys are dispatched to the stage, frames are run
 * to let time pass, and buttons are pressed at the centre of their bounds. One group of tests
 * checks the overlay's size for several stage widths; the others share a fixture and check
 * opening, cancelling, leaving and the cursor. A press counts only after
 * FreshPressGuard::DEFAULT_MS has passed since opening, so tests that press a button run a frame
 * of that length first.
 */
#include <gtest/gtest.h>

#include "app/LeaveUi.h"
#include "fixtures/AdFixture.h"
#include "fixtures/QuietTrace.h"

namespace sudrovan::testing {
namespace {

struct SizeCase {
    double stageWidth;
    int width, height;
};

class OverlaySize : public ::testing::TestWithParam<SizeCase> {};

// The expected sizes are whole pixels with the fraction dropped: 90% of 1024 is 921.6, giving 921.
// The overlay is then centred with a fractional x, here (1024 - 921) / 2 = 51.5.
TEST_P(OverlaySize, NinetyPercentOfTheStageInTheDesignRatio) {
    const auto& c = GetParam();
    const rt::testing::QuietTrace quiet;
    rt::Application app(c.stageWidth, 768, 24);
    auto ui = LeaveUi::create(app.stage(), nullptr);
    EXPECT_EQ(ui->overlayWidth(), c.width);
    EXPECT_EQ(ui->overlayHeight(), c.height);
    app.stage().addChild(ui);
    EXPECT_DOUBLE_EQ(ui->x(), (c.stageWidth - c.width) / 2);
}

INSTANTIATE_TEST_SUITE_P(LeaveUi, OverlaySize,
                         ::testing::Values(SizeCase{1280, 1152, 694}, SizeCase{1024, 921, 555},
                                           SizeCase{960, 864, 520}));

// The overlay is created but not added to the stage; the tests rely on the key itself bringing it
// there.
class Overlay : public AppShellFixture {
  public:
    std::shared_ptr<LeaveUi> ui = LeaveUi::create(app.stage(), nullptr);
    // Sends the key to the stage, not to `ui`, which has no parent until it opens. `prevented`
    // receives whether a listener cancelled the key's default action.
    void key(rt::KeyKind k, bool* prevented = nullptr) {
        rt::KeyEvent e(rt::events::KEY_DOWN, k);
        app.stage().dispatchEvent(e);
        if (prevented)
            *prevented = e.isDefaultPrevented();
    }
};

// Two opens are expected for one close, because the Menu key arrives while the dialog is already
// up.
TEST_F(Overlay, BackKeyOpensLeaveDialogAndCancelsLeaving) {
    std::vector<std::string> sent;
    rt::Listener rec = [&](rt::Event& e) { sent.push_back(e.type()); };
    ui->addEventListener(LeaveUi::EVENT_LEAVE_OPEN, rec);
    ui->addEventListener(LeaveUi::EVENT_LEAVE_CLOSE, rec);
    bool prevented = false;
    key(rt::KeyKind::Back, &prevented);
    EXPECT_TRUE(prevented);
    EXPECT_EQ(ui->parent(), &app.stage());
    EXPECT_TRUE(ui->getChildByName("leave_ui")->visible());
    EXPECT_FALSE(ui->getChildByName("resume_ui")->visible());
    key(rt::KeyKind::Menu, &prevented);
    EXPECT_FALSE(prevented);
    // Still one banner after two keys. Its place and thumbnail follow the overlay's scale of 1152
    // / 1269, so 230 becomes about 208.8 and 235 about 213.3.
    ASSERT_EQ(promo.banners.size(), 1u);
    EXPECT_DOUBLE_EQ(promo.banners[0].area.x, 230 * 1152 / 1269.0);
    EXPECT_DOUBLE_EQ(promo.banners[0].thumbnailSize, 235 * 1152 / 1269.0);
    auto no = ui->findDescendant("leaveui_no");
    const rt::Rect b = no->getBounds(nullptr);
    // A single frame as long as the guard's time; without it the press below would be ignored and
    // the dialog would stay.
    app.runFrame(FreshPressGuard::DEFAULT_MS);
    app.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(ui->parent(), nullptr);
    EXPECT_EQ(sent, (std::vector<std::string>{LeaveUi::EVENT_LEAVE_OPEN, LeaveUi::EVENT_LEAVE_OPEN,
                                              LeaveUi::EVENT_LEAVE_CLOSE}));
}

TEST_F(Overlay, YesEndsTheApplication) {
    bool ended = false;
    // Replaces the platform's exit with a flag, so the test can see the request and carry on.
    app.platform().exitApplication = [&] { ended = true; };
    key(rt::KeyKind::Back);
    auto yes = ui->findDescendant("leaveui_yes");
    const rt::Rect b = yes->getBounds(nullptr);
    app.runFrame(FreshPressGuard::DEFAULT_MS);
    app.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_TRUE(ended);
}

// A held tool hides the cursor; the dialog shows it and gives the tool's choice back on close.
TEST_F(Overlay, CursorShowsWhileUpAndTheStepsChoiceComesBack) {
    // Hidden before the dialog opens, so the last check can tell a restored choice from a cursor
    // merely left showing.
    app.stage().setCursorVisible(false);
    key(rt::KeyKind::Back);
    EXPECT_TRUE(app.stage().cursorVisible());
    app.runFrame(FreshPressGuard::DEFAULT_MS);
    const rt::Rect b = ui->findDescendant("leaveui_no")->getBounds(nullptr);
    app.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(ui->parent(), nullptr);
    EXPECT_FALSE(app.stage().cursorVisible());
}

// Presses in the first moments after opening belong to the gesture that opened the dialog.
TEST_F(Overlay, PressRightAfterOpeningIsIgnored) {
    key(rt::KeyKind::Back);
    const rt::Rect b = ui->findDescendant("leaveui_no")->getBounds(nullptr);
    app.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    // Ends the ignored press, so that the pointerDown after the wait is a new one.
    app.pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(ui->parent(), &app.stage());
    app.runFrame(FreshPressGuard::DEFAULT_MS);
    app.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(ui->parent(), nullptr);
}

// Unlike Back, neither deactivation nor the Search key puts the overlay on the stage here, and
// `resumeOn` stays false.
TEST_F(Overlay, WithoutRootDeactivationIsIgnoredAndSearchDoesNothing) {
    deactivate();
    key(rt::KeyKind::Search);
    EXPECT_EQ(ui->parent(), nullptr);
    EXPECT_FALSE(ui->resumeOn);
}

}  // namespace
}  // namespace sudrovan::testing
