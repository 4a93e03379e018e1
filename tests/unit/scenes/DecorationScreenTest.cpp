// The dress-up screen on the real content: the set-up on entry, items that go on, are replaced and
// come off, the topper table, paging and scrolling only at rest, reset, and show to the photo.
#include "fixtures/DecorFixture.h"
#include "scenes/DecorationScreen.h"

namespace sudrovan {
namespace {

using testing::DecorFixture;
using Screen = DecorationScreen;

class Decoration : public DecorFixture {};

// Frames last about 41.67 ms, so the fourth ends just short of the 200 ms delay and the fifth is
// the first past it.
TEST_F(Decoration, EntryTakesEverythingOffAndShowsTheShowButtonAfter200Ms) {
    enterDecoration(3);
    EXPECT_EQ(main->currentFrame(), 15);
    EXPECT_FALSE(main->isPlaying());
    // The vehicle number doubles as the frame of the Show clip, and also of the paint page inside
    // List.
    EXPECT_EQ(clipAt({"Show"})->currentFrame(), 3);
    // Frame 1 of a layer is its bare state, here and in the tests below.
    for (int l = 0; l < 3; ++l)
        EXPECT_EQ(layerFrame(l), 1);
    // the first category's page of this vehicle, at the top of its scroll
    EXPECT_EQ(clipAt({"List"})->currentFrame(), 1);
    EXPECT_EQ(clipAt({"List", "mc"})->currentFrame(), 3);
    EXPECT_DOUBLE_EQ(at({"List", "mc"})->y(), Screen::SCROLL_TOP);
    EXPECT_FALSE(at({"showBtn"})->visible());
    frames(4);  // 167 ms
    EXPECT_FALSE(at({"showBtn"})->visible());
    frames(1);  // 208 ms
    EXPECT_TRUE(at({"showBtn"})->visible());
}

// Categories 0 and 2 show item n on frame n of their own layer, and pressing the item already worn
// returns the layer to frame 1.
TEST_F(Decoration, AnItemGoesOnIsReplacedInItsCategoryAndComesOffWhenPressedAgain) {
    enterDecoration(1);
    tapItem(4);
    EXPECT_EQ(layerFrame(0), 4);
    tapItem(6);
    EXPECT_EQ(layerFrame(0), 6);
    tapItem(6);
    EXPECT_EQ(layerFrame(0), 1);
    category(2);
    tapItem(5);
    EXPECT_EQ(layerFrame(2), 5);
    EXPECT_EQ(layerFrame(0), 1) << "each category has its own layer";
    tapItem(1);
    EXPECT_EQ(layerFrame(2), 1) << "a1 of the stickers takes the sticker off";
}

// One row of the topper table: a vehicle, an item number counted across all pages, and the layer
// frame that item should lead to.
struct TopperCase {
    int petNo, item, frame;
};

class Toppers : public DecorFixture, public ::testing::WithParamInterface<TopperCase> {};

TEST_P(Toppers, GoThroughTheVehiclesRow) {
    const TopperCase& c = GetParam();
    enterDecoration(c.petNo);
    category(1);
    tapItem(1);  // something on first, so that a clearing item visibly clears
    // Six items to a page: items 1 to 6 give 0, and item 15 gives 14 / 6 = 2, so two taps on the
    // down button reach it.
    const int page = (c.item - 1) / 6;
    for (int p = 0; p < page; ++p)
        tap(at({"List", "btnDown"}));
    tapItem(c.item);
    EXPECT_EQ(layerFrame(1), c.frame);
}

// A topper's frame depends on the vehicle and need not equal its item number: item 15 on vehicle 2
// leads to frame 17. Item 14 on vehicle 3 leads to frame 1, which takes the topper off.
INSTANTIATE_TEST_SUITE_P(Table, Toppers,
                         ::testing::Values(TopperCase{2, 15, 17}, TopperCase{3, 14, 1},
                                           TopperCase{1, 9, 10}, TopperCase{7, 16, 12}));

TEST_F(Decoration, TopperPagesTurnInARing) {
    enterDecoration(5);
    category(1);
    auto mc = clipAt({"List", "mc"});
    ASSERT_EQ(mc->currentFrame(), 1);
    const int last = mc->totalFrames();
    // With a single page, turning would always land on the same frame and the ring would go
    // untested.
    ASSERT_GE(last, 2);
    tap(at({"List", "btnUp"}));
    EXPECT_EQ(mc->currentFrame(), last);
    tap(at({"List", "btnDown"}));
    EXPECT_EQ(mc->currentFrame(), 1);
    for (int i = 1; i < last; ++i)
        tap(at({"List", "btnDown"}));
    EXPECT_EQ(mc->currentFrame(), last);
    tap(at({"List", "btnDown"}));
    EXPECT_EQ(mc->currentFrame(), 1);
}

// y falls as the page scrolls down, so SCROLL_BOTTOM is the smaller value. Two frames, about 83
// ms, catch the page between its rests; ten are enough to finish a move. The tap in between is
// ignored and not saved up, since the page still settles at the bottom.
TEST_F(Decoration, ThePaintPageScrollsBetweenItsTwoRestsOnlyFromRest) {
    enterDecoration(6);
    auto mc = at({"List", "mc"});
    tap(at({"List", "btnUp"}));
    frames(10);
    EXPECT_DOUBLE_EQ(mc->y(), Screen::SCROLL_TOP) << "already at the top";
    tap(at({"List", "btnDown"}));
    frames(2);
    const double moving = mc->y();
    EXPECT_LT(moving, Screen::SCROLL_TOP);
    EXPECT_GT(moving, Screen::SCROLL_BOTTOM);
    tap(at({"List", "btnUp"}));  // mid-move: nothing
    frames(10);
    EXPECT_DOUBLE_EQ(mc->y(), Screen::SCROLL_BOTTOM);
    // the last item is now in reach
    tapItem(14);
    EXPECT_EQ(layerFrame(0), 14);
    tap(at({"List", "btnUp"}));
    frames(10);
    EXPECT_DOUBLE_EQ(mc->y(), Screen::SCROLL_TOP);
}

// Both ways a page could react are checked: a change of frame, as the toppers do, and a change of
// y, as the paint page does.
TEST_F(Decoration, TheStickerPageHasNothingToTurn) {
    enterDecoration(2);
    category(2);
    auto mc = clipAt({"List", "mc"});
    const double y = mc->y();
    tap(at({"List", "btnDown"}));
    tap(at({"List", "btnUp"}));
    frames(10);
    EXPECT_EQ(mc->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(mc->y(), y);
}

TEST_F(Decoration, ACategoryButtonHidesItsHintAndOpensItsPage) {
    enterDecoration(4);
    // Entry opens category 0, so going 2, 1, 0 makes each press a real change and ends by
    // reopening the paint page.
    for (int k : {2, 1, 0}) {
        const std::string tip = "tip" + std::to_string(k);
        EXPECT_TRUE(at({tip.c_str()})->visible());
        category(k);
        EXPECT_FALSE(at({tip.c_str()})->visible());
        EXPECT_EQ(clipAt({"List"})->currentFrame(), k + 1);
    }
    // back on the paint page: this vehicle's page, from the top
    EXPECT_EQ(clipAt({"List", "mc"})->currentFrame(), 4);
    EXPECT_DOUBLE_EQ(at({"List", "mc"})->y(), Screen::SCROLL_TOP);
}

TEST_F(Decoration, ResetTakesEveryItemOff) {
    enterDecoration(8);
    tapItem(3);
    category(1);
    tapItem(2);
    category(2);
    tapItem(4);
    // Layer 1 is left out of these two checks because a topper item may lead to frame 1, as one
    // row of the table does.
    ASSERT_NE(layerFrame(0), 1);
    ASSERT_NE(layerFrame(2), 1);
    tap(at({"btnReset"}));
    for (int l = 0; l < 3; ++l)
        EXPECT_EQ(layerFrame(l), 1);
}

TEST_F(Decoration, ShowLeadsToThePhotoWithTheDecorationKeptAndTheScreenLetGo) {
    enterDecoration(2);
    tapItem(7);
    category(1);
    tapItem(5);
    category(2);
    tapItem(7);
    auto show = at({"Show"});
    // Five frames pass the 200 ms delay, so the show button is visible before it is tapped.
    frames(5);
    tap(at({"showBtn"}));
    EXPECT_EQ(main->currentFrame(), 16);
    EXPECT_EQ(at({"Show"}), show) << "the same vehicle object";
    EXPECT_EQ(layerFrame(0), 7);
    // Topper item 5 on vehicle 2 goes through the table to frame 6, while the other two layers
    // keep their item numbers.
    EXPECT_EQ(layerFrame(1), 6);
    EXPECT_EQ(layerFrame(2), 7);
    // the dress-up screen's listeners are gone: its more-games button stays, without them
    int moreGames = 0;
    API::eventListener().add("MORE_GAME", [&](const BusEvent&) { ++moreGames; });
    frames(8);  // past the photo screen's fresh-press guard
    tap(at({"btnMore"}));
    // A count of 2 would mean the dress-up screen's handler was still attached to the same button.
    EXPECT_EQ(moreGames, 1) << "only the photo screen's handler answers";
}

// Leaves through frame 1 and enters again with the same vehicle, so an item kept from the first
// visit would show up on layer 0.
TEST_F(Decoration, EachEntryStartsBare) {
    enterDecoration(1);
    tapItem(2);
    main->gotoAndStop(1);
    enterDecoration(1);
    EXPECT_EQ(layerFrame(0), 1);
}

}  // namespace
}  // namespace sudrovan
