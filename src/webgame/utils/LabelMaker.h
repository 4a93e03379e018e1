#pragma once
// Centred, bold text fields in the game's font, for titles and counters that take no input.
#include <memory>
#include <string>

#include "runtime/display/TextField.h"

namespace sudrovan {

inline std::shared_ptr<rt::TextField> makeLabel(const std::string& text, double size,
                                                uint32_t color, const rt::Rect& box) {
    auto field = std::make_shared<rt::TextField>();
    rt::TextStyle style;
    style.size = size;
    style.bold = true;
    style.color = color;
    style.align = rt::TextStyle::Align::Center;
    field->setBoxSize(box.width, box.height);
    field->setFormat(style);
    field->setText(text);
    field->setPosition(box.x, box.y);
    field->setMouseEnabled(false);
    return field;
}

}  // namespace sudrovan
