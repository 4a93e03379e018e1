#pragma once
// The library symbols of the dress-up and photo screens: "DecorShow" (frame N: vehicle N with
// "mc" holding its layers "LV0".."LV2"), "DecorList" (the item list, three categories), the
// backdrops, the category, reset, save and replay badges and the marks that tell how a save went.
#include <memory>

#include "library/kit/decor/DecorKit.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

namespace decorList {
// The list panel's window, in "List"'s space.
inline constexpr double WINDOW_X = 898, WINDOW_Y = 122, WINDOW_W = 344, WINDOW_H = 512;
// First category: two columns of vehicle badges, 128 px rows, the first row's middle at this
// height inside "mc" (so that "mc" at y 103 and at y -280 each shows four whole rows).
inline constexpr double COLUMN_X[2] = {990, 1150};
inline constexpr double FIRST_ROW_Y = 83;
inline constexpr double ROW_STEP = 128;
inline constexpr int PAINT_ITEMS = decor::DECALS + 1;  // a1 takes the paint off
inline constexpr int TOPPERS_PER_PAGE = 6;
inline constexpr int STICKER_ITEMS = decor::STICKER_COUNT + 1;  // a1 takes the sticker off
}  // namespace decorList

// `kit` (and the art it reads) must outlive the library's instances.
void defineDecorSymbols(rt::SymbolLibrary& library, const std::shared_ptr<DecorKit>& kit);

}  // namespace sudrovan
