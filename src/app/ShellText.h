#pragma once
// A centred, bold label of the app shell's panels, in the game's dark outline colour.
#include <memory>
#include <string>

#include "webgame/utils/LabelMaker.h"

namespace sudrovan {

inline std::shared_ptr<rt::TextField> shellLabel(const std::string& text, double size, double x,
                                                 double y, double width,
                                                 uint32_t colour = 0x2B2B3A) {
    return makeLabel(text, size, colour, {x, y, width, size * 1.6});
}

}  // namespace sudrovan
