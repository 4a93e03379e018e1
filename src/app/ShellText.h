#pragma once
// A centred, bold label of the app shell's panels, in the game's dark outline colour.
#include <memory>
#include <string>

#include "runtime/display/TextField.h"

namespace sudrovan {

inline std::shared_ptr<rt::TextField> shellLabel(const std::string& text, double size, double x,
                                                 double y, double width,
                                                 uint32_t colour = 0x2B2B3A) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextStyle style;
    style.size = size;
    style.bold = true;
    style.color = colour;
    style.align = rt::TextStyle::Align::Center;
    t->setFormat(style);
    t->setBoxSize(width, size * 1.6);
    t->setText(text);
    t->setPosition(x, y);
    t->setMouseEnabled(false);
    return t;
}

}  // namespace sudrovan
