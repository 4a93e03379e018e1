// The item rules of the dress-up screen: the topper table z22Arr and what a press does to a layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "scenes/DecorationTable.h"

namespace sudrovan::decoration {
namespace {

TEST(DecorationTable, EachVehicleRowSendsTheSixteenItemsToSixteenDifferentFrames) {
    const auto& table = z22Arr();
    // Vehicles and items count from 1; row 0 and the first entry of the other rows are fillers
    // holding 0, so both numbers index the table directly.
    ASSERT_EQ(table.size(), 9u);
    EXPECT_EQ(table[0], std::vector<int>{0});
    for (int v = 1; v <= 8; ++v) {
        const auto& row = table[static_cast<size_t>(v)];
        ASSERT_EQ(row.size(), 17u) << "vehicle " << v;
        EXPECT_EQ(row[0], 0);
        std::vector<int> frames(row.begin() + 1, row.end());
        // Sorted and compared with an unbroken run of sixteen numbers, a row shows both that no
        // frame repeats and that none lies out of range.
        std::sort(frames.begin(), frames.end());
        // vehicles 2 and 7 start at frame 2; the others use frame 1 as their "take off" item
        std::vector<int> expected(16);
        std::iota(expected.begin(), expected.end(), v == 2 || v == 7 ? 2 : 1);
        EXPECT_EQ(frames, expected) << "vehicle " << v;
    }
}

// One press on a layer: showing is the layer's frame before it, result the frame after. Categories
// count from 1 here: 1 paint, 2 toppers, 3 stickers.
struct Press {
    // Ends up in the test's name, so it must be unique and made of letters and digits.
    const char* what;
    int petNo, category, item, showing, result;
};

class ItemPress : public ::testing::TestWithParam<Press> {};

TEST_P(ItemPress, TurnsTheLayerToTheItemsFrameOrTakesItOff) {
    const Press& p = GetParam();
    // A press takes an item off by comparing frames, not item numbers: item 15 of vehicle 2 stands
    // for frame 17, so with 17 showing the result is 1. An item without an entry, such as 17 in a
    // row whose last index is 16, gives back the showing frame.
    EXPECT_EQ(pressedItemFrame(p.category, p.item, p.showing, rowOf(p.petNo)), p.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, ItemPress,
                         ::testing::Values(Press{"PaintOn", 1, 1, 5, 1, 5},
                                           Press{"PaintReplaced", 1, 1, 7, 5, 7},
                                           Press{"PaintPressedAgainComesOff", 4, 1, 7, 7, 1},
                                           Press{"PaintNoneOnBareVehicle", 4, 1, 1, 1, 1},
                                           Press{"StickerNeedsNoTable", 8, 3, 12, 3, 12},
                                           Press{"StickerPressedAgainComesOff", 8, 3, 12, 12, 1},
                                           Press{"TopperThroughTheRow", 1, 2, 9, 1, 10},
                                           Press{"Vehicle2A15ShowsFrame17", 2, 2, 15, 1, 17},
                                           Press{"Vehicle2A15AgainComesOff", 2, 2, 15, 17, 1},
                                           Press{"Vehicle3A14Clears", 3, 2, 14, 9, 1},
                                           Press{"Vehicle4A2Clears", 4, 2, 2, 5, 1},
                                           Press{"Vehicle7A1ShowsFrame3", 7, 2, 1, 1, 3},
                                           Press{"UnknownVehicleHasNoTopperFrames", 0, 2, 3, 4, 4},
                                           Press{"ItemPastTheRowChangesNothing", 5, 2, 17, 6, 6}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace sudrovan::decoration
