/*
 * Appends one JSON object per display object to a single string, walking the tree depth first, so
 * a parent's fields come before its children and siblings keep their child-list order. Names and
 * numbers pass through the two shared formatters, which keep quotes, control characters and
 * non-finite values from breaking the syntax.
 */
#include "runtime/platform/headless/StateDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/display/Clip.h"

namespace rt {

std::string jsonQuote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

std::string jsonNumber(double v, int digits) {
    if (!std::isfinite(v))
        return "null";
    char buf[32];
    // %g drops trailing zeros and may switch to an exponent: with 6 digits, 1234567 gives
    // 1.23457e+06, still a valid JSON number.
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}

namespace {
std::string number(double v) {
    return jsonNumber(v, 6);
}

std::string rectJson(const Rect& r) {
    return "[" + number(r.x) + "," + number(r.y) + "," + number(r.width) + "," + number(r.height) +
           "]";
}

Rect intersection(const Rect& a, const Rect& b) {
    const double l = std::max(a.left(), b.left()), t = std::max(a.top(), b.top());
    const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    // Rectangles that do not meet get size zero, never negative: spans 0..10 and 15..20 give l =
    // 15, r = 10 and width 0.
    return {l, t, std::max(0.0, r - l), std::max(0.0, btm - t)};
}

// Stage bounds of the drawing, and where the pointer can reach it when that is less: a mask
// limits input to its own shape.
std::string boundsJson(const DisplayObject& o) {
    // Only the object's own mask is considered; one on a parent does not narrow its children's
    // entries.
    const Rect drawn = o.getBounds(nullptr);
    std::string out = ",\"bounds\":" + rectJson(drawn);
    if (const auto& mask = o.mask())
        if (const Rect hit = intersection(drawn, mask->getBounds(nullptr)); !(hit == drawn))
            out += ",\"hit\":" + rectJson(hit);
    return out;
}

void dumpNode(const DisplayObject& o, std::string& out) {
    out += "{\"name\":" + jsonQuote(o.name()) + ",\"type\":" + jsonQuote(o.typeName());
    if (auto* clip = dynamic_cast<const Clip*>(&o))
        out += ",\"frame\":" + std::to_string(clip->currentFrame()) +
               ",\"totalFrames\":" + std::to_string(clip->totalFrames());
    out += ",\"x\":" + number(o.x()) + ",\"y\":" + number(o.y()) +
           ",\"visible\":" + (o.visible() ? "true" : "false") + ",\"alpha\":" + number(o.alpha()) +
           boundsJson(o) + ",\"children\":[";
    // An object that is not a Container still gets an empty array, so the key is present on every
    // node.
    if (auto* c = dynamic_cast<const Container*>(&o)) {
        bool first = true;
        for (const auto& child : c->childList()) {
            if (!first)
                out += ",";
            first = false;
            dumpNode(*child, out);
        }
    }
    out += "]}";
}
}  // namespace

std::string dumpTreeJson(const DisplayObject& node) {
    std::string out;
    dumpNode(node, out);
    return out;
}

}  // namespace rt
