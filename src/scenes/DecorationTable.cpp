/*
 * Maps a pressed item to a layer frame without touching any clip: the caller picks a vehicle's row
 * once, then passes it in with the frame now showing.
 */
#include "scenes/DecorationTable.h"

#include <string>

#include "runtime/core/Trace.h"

namespace sudrovan::decoration {

const std::vector<std::vector<int>>& z22Arr() {
    static const std::vector<std::vector<int>> table{
        {0},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 14, 15, 13, 12, 9, 16, 11},
        {0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 15, 16, 14, 13, 10, 17, 12},
        {0, 2, 3, 9, 4, 5, 6, 7, 8, 10, 14, 15, 13, 12, 1, 16, 11},
        {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 14, 15, 13, 12, 10, 16, 11},
        {0, 2, 3, 4, 1, 5, 6, 7, 8, 9, 14, 15, 13, 12, 10, 16, 11},
        {0, 2, 3, 4, 1, 5, 6, 7, 8, 9, 14, 15, 13, 12, 10, 16, 11},
        {0, 3, 4, 5, 2, 6, 7, 8, 9, 10, 15, 16, 14, 13, 11, 17, 12},
        {0, 2, 3, 4, 1, 5, 6, 7, 8, 9, 14, 15, 13, 12, 10, 16, 11},
    };
    return table;
}

// The reference stays valid for the rest of the run, since the table is a function static; callers
// may keep its address.
const std::vector<int>& rowOf(int petNo) {
    const auto& table = z22Arr();
    if (petNo < 1 || petNo >= static_cast<int>(table.size()))
        return table[0];
    return table[static_cast<size_t>(petNo)];
}

int pressedItemFrame(int category, int item, int showing, const std::vector<int>& row) {
    int frame = item;
    if (category == TABLE_CATEGORY) {
        // Row 0 holds one entry, so with an unknown vehicle every item ends here and the topper
        // stays unchanged.
        if (item < 1 || item >= static_cast<int>(row.size())) {
            rt::trace("decoration: no topper frame for item a" + std::to_string(item));
            return showing;
        }
        // For vehicle 1, item 9 gives frame 10; pressed again while 10 shows, it gives the empty
        // frame.
        frame = row[static_cast<size_t>(item)];
    }
    return frame == showing ? EMPTY_FRAME : frame;
}

}  // namespace sudrovan::decoration
