#pragma once
// The painting properties of an SVG element after inheritance, from presentation attributes and
// style="..." declarations. Used by the SVG loader.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/display/Graphics.h"

namespace rt::svg {

// A paint as written: resolved against gradients and the shape's bounds only when a shape uses it.
struct PaintSpec {
    enum class Kind { None, Color, CurrentColor, Url };
    Kind kind = Kind::None;
    Color color;
    std::string url;                 // element id, without '#'
    Kind fallbackKind = Kind::None;  // used when the url does not resolve
    Color fallback;

    static PaintSpec solid(Color c) {
        PaintSpec p;
        p.kind = Kind::Color;
        p.color = c;
        return p;
    }
};

struct SvgStyle {
    // Inherited.
    PaintSpec fill = PaintSpec::solid(Color{0, 1});
    PaintSpec stroke;
    Color color{0, 1};  // currentColor
    double fillOpacity = 1;
    double strokeOpacity = 1;
    double strokeWidth = 1;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    double miterLimit = 4;
    FillRule fillRule = FillRule::NonZero;
    bool visible = true;
    // Not inherited.
    double opacity = 1;
    bool displayNone = false;
    std::optional<Color> stopColor;
    double stopOpacity = 1;

    // The style a child starts from.
    SvgStyle inherited() const;
    // Applies one property; unknown names and unparsable values leave the style as it was.
    void apply(std::string_view name, std::string_view value, double viewportDiagonal);
};

std::optional<PaintSpec> parsePaint(std::string_view value);

}  // namespace rt::svg
