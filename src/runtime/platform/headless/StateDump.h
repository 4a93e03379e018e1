#pragma once
// The state object of the harness's `dump` command: the display tree from the stage down, as JSON.
#include <string>

namespace rt {

class DisplayObject;

// {"name", "type", "frame", "totalFrames" (clips only), "x", "y", "visible", "alpha", "bounds"
// ([x, y, w, h] in stage pixels), "hit" (where input reaches, when a mask makes it less),
// "children"}.
std::string dumpTreeJson(const DisplayObject& node);
// JSON string literal with escapes.
std::string jsonQuote(const std::string& s);
// A JSON number with `digits` significant digits; JSON has no NaN or infinity, so those (an
// object scaled or moved to nowhere) read as null.
std::string jsonNumber(double v, int digits);

}  // namespace rt
