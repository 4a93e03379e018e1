#pragma once
// The dress-up screen's item rules: which frame of the roof-topper layer each item shows on each
// vehicle (`z22Arr`), and what pressing an item does to its category's layer.
#include <vector>

namespace sudrovan::decoration {

inline constexpr int CATEGORY_COUNT = 3;
inline constexpr int ITEM_COUNT = 16;  // "a1".."a16"
// Frame 1 of every layer shows nothing.
inline constexpr int EMPTY_FRAME = 1;
// The category whose items are looked up in `z22Arr`.
inline constexpr int TABLE_CATEGORY = 2;

// Row 0 is a single 0 (there is no vehicle 0). Rows 1..8 belong to vehicles 1..8: position 0 holds
// 0, position N the frame of the topper layer that item aN shows.
const std::vector<std::vector<int>>& z22Arr();

// The row of vehicle `petNo`; a number outside 1..8 gets row 0.
const std::vector<int>& rowOf(int petNo);

// The frame that `category`'s layer turns to when item `item` is pressed while it shows `showing`:
// the item's frame (through `row` for the table's category), or the empty frame when that frame is
// already on. An item the row does not know leaves the layer as it is.
int pressedItemFrame(int category, int item, int showing, const std::vector<int>& row);

}  // namespace sudrovan::decoration
