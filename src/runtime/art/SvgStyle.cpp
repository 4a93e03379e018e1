/*
 * Holds how SVG painting properties are read and passed down the element tree. A child's style
 * begins as the result of inherited(), and apply() then overwrites one property per call, so the
 * last valid value for a name wins. Paint values go through parsePaint, which records a gradient
 * reference by id and does not look it up.
 */
#include "runtime/art/SvgStyle.h"

#include "runtime/art/SvgValues.h"

namespace rt::svg {

SvgStyle SvgStyle::inherited() const {
    // Copies everything and then resets the properties that do not inherit. A new field of that
    // sort must be reset here too, or it leaks into children. Since displayNone is cleared, a
    // child's style does not show that its parent is hidden.
    SvgStyle child = *this;
    child.opacity = 1;
    child.displayNone = false;
    child.stopColor.reset();
    child.stopOpacity = 1;
    return child;
}

// nullopt means the text is not a paint, and apply() then keeps the old one. "none" is a valid
// result with Kind::None, so it does replace an earlier paint.
std::optional<PaintSpec> parsePaint(std::string_view value) {
    value = trim(value);
    PaintSpec p;
    if (value == "none")
        return p;
    if (value == "currentColor") {
        p.kind = PaintSpec::Kind::CurrentColor;
        return p;
    }
    if (value.substr(0, 4) == "url(") {
        const size_t close = value.find(')');
        if (close == std::string_view::npos)
            return std::nullopt;
        // For `url("#g") red` this is the quoted "#g"; the quotes and the '#' come off, leaving
        // the id g, and red becomes the fallback.
        std::string_view ref = trim(value.substr(4, close - 4));
        if (ref.size() >= 2 && (ref.front() == '"' || ref.front() == '\'')) {
            ref = ref.substr(1, ref.size() - 2);
        }
        if (ref.empty() || ref.front() != '#')
            return std::nullopt;
        p.kind = PaintSpec::Kind::Url;
        p.url = std::string(ref.substr(1));
        std::string_view fallback = trim(value.substr(close + 1));
        if (!fallback.empty()) {
            auto fb = parsePaint(fallback);
            // A bad fallback does not spoil the reference; fallbackKind just stays None, which is
            // also the outcome for "none" or a second url.
            if (fb &&
                (fb->kind == PaintSpec::Kind::Color || fb->kind == PaintSpec::Kind::CurrentColor)) {
                p.fallbackKind = fb->kind;
                p.fallback = fb->color;
            }
        }
        return p;
    }
    if (auto c = parseColor(value))
        return PaintSpec::solid(*c);
    return std::nullopt;
}

// Names are compared exactly in lowercase, the form parseStyleDeclarations produces.
void SvgStyle::apply(std::string_view name, std::string_view value, double viewportDiagonal) {
    value = trim(value);
    if (value == "inherit")
        return;  // the inherited value is already in place
    if (name == "fill") {
        if (auto p = parsePaint(value))
            fill = *p;
    } else if (name == "stroke") {
        if (auto p = parsePaint(value))
            stroke = *p;
    } else if (name == "color") {
        if (auto c = parseColor(value))
            color = *c;
    } else if (name == "fill-opacity") {
        if (auto v = parseOpacity(value))
            fillOpacity = *v;
    } else if (name == "stroke-opacity") {
        if (auto v = parseOpacity(value))
            strokeOpacity = *v;
    } else if (name == "opacity") {
        if (auto v = parseOpacity(value))
            opacity = *v;
    } else if (name == "stroke-width") {
        // Zero is accepted and a negative width is ignored. Percentages refer to the viewport
        // diagonal.
        if (auto v = parseLength(value, viewportDiagonal); v && *v >= 0)
            strokeWidth = *v;
    } else if (name == "stroke-linecap") {
        if (value == "butt")
            cap = LineCap::Butt;
        if (value == "round")
            cap = LineCap::Round;
        if (value == "square")
            cap = LineCap::Square;
    } else if (name == "stroke-linejoin") {
        if (value == "miter" || value == "miter-clip")
            join = LineJoin::Miter;
        if (value == "round")
            join = LineJoin::Round;
        if (value == "bevel")
            join = LineJoin::Bevel;
    } else if (name == "stroke-miterlimit") {
        // A limit below 1 is invalid in SVG, so the earlier one stays.
        if (auto v = parseNumber(value); v && *v >= 1)
            miterLimit = *v;
    } else if (name == "fill-rule") {
        if (value == "nonzero")
            fillRule = FillRule::NonZero;
        if (value == "evenodd")
            fillRule = FillRule::EvenOdd;
    } else if (name == "display") {
        displayNone = value == "none";
    } else if (name == "visibility") {
        visible = value == "visible";
    } else if (name == "stop-color") {
        if (value == "currentColor") {
            // Takes the color held at this moment; a "color" applied afterwards does not change
            // the stop, so "color" has to come first.
            stopColor = color;
        } else if (auto c = parseColor(value)) {
            stopColor = *c;
        }
    } else if (name == "stop-opacity") {
        if (auto v = parseOpacity(value))
            stopOpacity = *v;
    }
}

}  // namespace rt::svg
