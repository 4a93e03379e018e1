/*
 * Converts a bus payload to text, an integer or a point, so that a receiver need not know which
 * kind the sender passed. The two conversions visit the variant with one overload for each kind it
 * can hold. A kind added to `BusValue` therefore has to be considered in both visitors.
 */
#include "webgame/common/BusEvent.h"

#include "webgame/utils/MathUtils.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sudrovan {

namespace {

std::string numberText(double v) {
    // Ample: the shortest form of a double takes at most 24 characters, as in
    // -2.2250738585072014e-308.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string busValueText(const BusValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(double v) const { return numberText(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const rt::Point& p) const {
            return numberText(p.x) + "," + numberText(p.y);
        }
    };
    return std::visit(Visitor{}, value);
}

int busValueInt(const BusValue& value) {
    struct Visitor {
        int operator()(std::monostate) const { return 0; }
        int operator()(int v) const { return v; }
        int operator()(double v) const { return MathUtils::toInt(v); }
        int operator()(const std::string& s) const {
            const char* first = s.data();
            const char* last = s.data() + s.size();
            // `from_chars` accepts neither leading blanks nor a plus sign, so both are skipped by
            // hand: " +12.7px" is read as 12.7 and gives 12.
            while (first != last && (*first == ' ' || *first == '\t'))
                ++first;
            if (first != last && *first == '+')
                ++first;
            double v = 0;
            const auto r = std::from_chars(first, last, v);
            // Text after the number is ignored; no number at all, or one out of range, gives 0.
            return r.ec == std::errc() ? MathUtils::toInt(v) : 0;
        }
        int operator()(const rt::Point&) const { return 0; }
    };
    return std::visit(Visitor{}, value);
}

std::optional<rt::Point> BusEvent::helpPoint() const {
    // Text such as "3,4" is not parsed: only a real point counts.
    if (const auto* p = std::get_if<rt::Point>(&helpData))
        return *p;
    return std::nullopt;
}

}  // namespace sudrovan
