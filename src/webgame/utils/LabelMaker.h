#pragma once
// Centred, bold text fields in the game's font, for titles and counters that take no input.
#include <memory>
#include <string>

#include "runtime/display/TextField.h"

namespace sudrovan {

inline rt::TextStyle labelStyle(double size, uint32_t color) {
    rt::TextStyle style;
    style.size = size;
    style.bold = true;
    style.color = color;
    style.align = rt::TextStyle::Align::Center;
    return style;
}

inline std::shared_ptr<rt::TextField> makeLabel(const std::string& text, double size,
                                                uint32_t color, const rt::Rect& box) {
    auto field = std::make_shared<rt::TextField>();
    field->setBoxSize(box.width, box.height);
    field->setFormat(labelStyle(size, color));
    field->setText(text);
    field->setPosition(box.x, box.y);
    field->setMouseEnabled(false);
    return field;
}

}  // namespace sudrovan
