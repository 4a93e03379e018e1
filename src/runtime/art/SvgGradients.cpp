/*
 * Turns a gradient id into a paint ready for one shape. GradientTable::resolve walks the href
 * chain from the named gradient and gathers attributes and stops into a Collected, then readStops
 * parses the stops of the one gradient chosen for them. The gathered texts become coordinates, and
 * the shape's box, the gradient's own transform and the caller's mapping are multiplied into a
 * single matrix. Degenerate gradients end early, as a plain colour or as no paint at all. The
 * table keeps only a reference to the id map, so the map and its XML nodes must outlive it.
 */
#include "runtime/art/SvgGradients.h"

#include <algorithm>
#include <array>
#include <vector>

#include "runtime/art/SvgStyle.h"
#include "runtime/art/SvgValues.h"

namespace rt::svg {
namespace {

bool isGradient(const xmlNode* n) {
    return isSvgElement(n) &&
           (localName(n) == "linearGradient" || localName(n) == "radialGradient");
}

// Attributes a gradient takes from the ones it references when it lacks them.
constexpr std::array<const char*, 12> kInheritedAttributes{"x1",
                                                           "y1",
                                                           "x2",
                                                           "y2",
                                                           "cx",
                                                           "cy",
                                                           "r",
                                                           "fx",
                                                           "fy",
                                                           "gradientUnits",
                                                           "gradientTransform",
                                                           "spreadMethod"};

// What the href chain has yielded so far: the nearest value of each attribute, and the nearest
// gradient with stops of its own. Stops come from that one gradient and are never mixed.
struct Collected {
    std::unordered_map<std::string, std::string> attrs;
    const xmlNode* stopsFrom = nullptr;
};

bool hasStops(const xmlNode* g) {
    for (const xmlNode* c = g->children; c; c = c->next) {
        if (isSvgElement(c) && localName(c) == "stop")
            return true;
    }
    return false;
}

// Reads the stops in document order. Within a stop the style attribute is applied after the plain
// attributes, so its declarations win.
std::vector<GradientStop> readStops(const xmlNode* g) {
    std::vector<GradientStop> stops;
    double last = 0;
    for (const xmlNode* c = g->children; c; c = c->next) {
        if (!isSvgElement(c) || localName(c) != "stop")
            continue;
        SvgStyle style;
        for (const char* prop : {"color", "stop-color", "stop-opacity"}) {
            if (auto v = attribute(c, prop))
                style.apply(prop, *v, 0);
        }
        if (auto s = attribute(c, "style")) {
            for (const auto& [name, value] : parseStyleDeclarations(*s))
                style.apply(name, value, 0);
        }
        double offset = 0;
        // An offset that cannot be parsed counts as 0 before it is raised: offsets 0.5, 0.2, 0.8
        // come out as 0.5, 0.5, 0.8.
        if (auto o = attribute(c, "offset"))
            offset = parseOpacity(*o).value_or(0);
        // Offsets never go back: a smaller one is raised to the previous.
        offset = std::max(offset, last);
        last = offset;
        // A stop without a colour is opaque black; its opacity then multiplies the colour's own
        // alpha instead of replacing it.
        Color color = style.stopColor.value_or(Color{0, 1});
        color.alpha *= style.stopOpacity;
        stops.push_back({offset, color});
    }
    return stops;
}

}  // namespace

// Has three outcomes: not found (the caller may use its fallback), found without a paint (draw
// nothing), and found with a paint.
GradientTable::Result GradientTable::resolve(std::string_view id, const Rect& bbox,
                                             const Matrix& toLocal, double opacity) const {
    Result result;
    auto it = m_ids.find(std::string(id));
    if (it == m_ids.end() || !isGradient(it->second))
        return result;
    result.found = true;
    const xmlNode* first = it->second;

    Collected c;
    // Gradients already visited; a chain that returns to one of them ends there, and what was
    // gathered up to then is used.
    std::vector<const xmlNode*> seen;
    for (const xmlNode* g = first; g && isGradient(g);) {
        if (std::find(seen.begin(), seen.end(), g) != seen.end())
            break;  // href loop
        seen.push_back(g);
        for (const char* name : kInheritedAttributes) {
            // A value nearer the start of the chain wins, so a referenced gradient only fills
            // gaps.
            if (c.attrs.count(name))
                continue;
            if (auto v = attribute(g, name))
                c.attrs[name] = *v;
        }
        if (!c.stopsFrom && hasStops(g))
            c.stopsFrom = g;
        auto href = hrefAttribute(g);
        // Only references within the document are followed; substr(1) drops the '#'. An id that is
        // unknown or names something else ends the loop.
        if (!href || href->empty() || (*href)[0] != '#')
            break;
        auto next = m_ids.find(href->substr(1));
        g = next == m_ids.end() ? nullptr : next->second;
    }

    std::vector<GradientStop> stops =
        c.stopsFrom ? readStops(c.stopsFrom) : std::vector<GradientStop>{};
    if (stops.empty())
        return result;
    // One stop is a flat colour. This comes before the box check below, so such a gradient paints
    // even a shape with empty bounds.
    if (stops.size() == 1) {
        Color color = stops[0].color;
        color.alpha *= opacity;
        result.paint = Paint{color, std::nullopt};
        return result;
    }

    auto attr = [&](const char* name) -> std::optional<std::string> {
        auto a = c.attrs.find(name);
        if (a == c.attrs.end())
            return std::nullopt;
        return a->second;
    };
    const bool userSpace = attr("gradientUnits").value_or("") == "userSpaceOnUse";
    // A horizontal line has a box of height 0, which box units cannot be scaled to. The result
    // stays found, so the caller's fallback is not used either.
    if (!userSpace && (bbox.width <= 0 || bbox.height <= 0))
        return result;
    // Bounding-box units are fractions of the box (percentages of 1); user space ones are lengths.
    auto coord = [&](const char* name, const char* fallback, double base) {
        // Text that does not parse gives way to the attribute's default. "25%" is 50 in user space
        // with a base of 200, but 0.25 in box units.
        const std::string text = attr(name).value_or(fallback);
        if (userSpace)
            return parseLength(text, base).value_or(parseLength(fallback, base).value_or(0));
        return parseLength(text, 1.0).value_or(parseLength(fallback, 1.0).value_or(0));
    };
    const double w = m_viewport.width, h = m_viewport.height, d = m_viewport.diagonal();

    Gradient g;
    g.stops = std::move(stops);
    // The kind comes from the gradient first named, even when its stops were taken from one of the
    // other kind.
    if (localName(first) == "linearGradient") {
        g.kind = GradientKind::Linear;
        g.x1 = coord("x1", "0%", w);
        g.y1 = coord("y1", "0%", h);
        g.x2 = coord("x2", "100%", w);
        g.y2 = coord("y2", "0%", h);
    } else {
        g.kind = GradientKind::Radial;
        g.cx = coord("cx", "50%", w);
        g.cy = coord("cy", "50%", h);
        g.r = coord("r", "50%", d);
        // Without a focal point of its own the gradient focuses on its centre, as already
        // resolved, not on the 50% default.
        g.fx = attr("fx") ? coord("fx", "50%", w) : g.cx;
        g.fy = attr("fy") ? coord("fy", "50%", h) : g.cy;
        if (g.r <= 0) {
            // A zero radius paints the last stop's colour everywhere.
            Color color = g.stops.back().color;
            color.alpha *= opacity;
            result.paint = Paint{color, std::nullopt};
            return result;
        }
    }
    const std::string spread = attr("spreadMethod").value_or("pad");
    g.spread = spread == "reflect"  ? SpreadMethod::Reflect
               : spread == "repeat" ? SpreadMethod::Repeat
                                    : SpreadMethod::Pad;
    const Matrix own = parseTransform(attr("gradientTransform").value_or("")).value_or(Matrix{});
    const Matrix units =
        userSpace ? Matrix{} : Matrix{bbox.width, 0, 0, bbox.height, bbox.x, bbox.y};
    // Applied from right to left: the gradient's own transform, then box units to user space, then
    // the item's mapping. With a box at x 10 and width 200, 0.5 lands on 110 before toLocal.
    g.transform = toLocal * units * own;
    // The shape's opacity travels in the paint colour's alpha; the stops keep their own alphas.
    result.paint = Paint{Color{0, opacity}, std::move(g)};
    return result;
}

}  // namespace rt::svg
