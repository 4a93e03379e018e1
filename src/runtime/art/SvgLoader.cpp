/*
 * Reads an SVG text into an ArtDocument, merging what it can on the way. The XML is parsed, the
 * root's size and viewBox give the root transform, and all ids are collected before any shape is
 * built, so a paint may refer to a gradient that stands later in the file. Loader then walks the
 * elements, passing down the style and the transform accumulated since the last real node.
 * Anonymous shapes gather in the NodeBuilder's run until a node of its own has to be added;
 * flushing the run first keeps the painting order.
 */
#include "runtime/art/SvgLoader.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/art/SvgGradients.h"
#include "runtime/art/SvgShapes.h"
#include "runtime/art/SvgStyle.h"
#include "runtime/art/SvgValues.h"
#include "runtime/art/SvgXml.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

using namespace svg;

// 64 MiB, compared with the size on disk before anything is read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Presentation attributes we read; the style attribute overrides them.
constexpr const char* kStyleProperties[] = {
    "fill",      "stroke",       "color",          "fill-opacity",    "stroke-opacity",
    "opacity",   "stroke-width", "stroke-linecap", "stroke-linejoin", "stroke-miterlimit",
    "fill-rule", "display",      "visibility"};

bool isContainer(std::string_view name) {
    return name == "g" || name == "svg" || name == "a" || name == "switch";
}

// Rotation, uniform scale, translation (and mirror): strokes stay true when baked into points.
bool isSimilarity(const Matrix& m) {
    // The tolerance grows with the largest entry and is at least 1e-9. A rotation with a = d =
    // 0.8, b = 0.6, c = -0.6 passes; scale(2, 1) fails both tests because its axes stretch
    // differently.
    const double eps =
        1e-9 * std::max({1.0, std::abs(m.a), std::abs(m.b), std::abs(m.c), std::abs(m.d)});
    const bool rotation = std::abs(m.a - m.d) < eps && std::abs(m.b + m.c) < eps;
    const bool mirrored = std::abs(m.a + m.d) < eps && std::abs(m.b - m.c) < eps;
    return (rotation || mirrored) && m.determinant() != 0;
}

Point transformPoint(const Matrix& m, Point p) {
    return m.apply(p);
}

// The node being built and its pending run of anonymous shapes.
struct NodeBuilder {
    // Borrowed: the node must stay where it is until the last flush, so a group is moved into its
    // parent only after that.
    ArtNode& node;
    GraphicsData run;

    // Closes the run as one anonymous leaf with identity transform, since its points are already
    // in the node's space. Needed before every other child is appended and once at the end;
    // otherwise shapes would change their stacking order or be lost.
    void flush() {
        if (run.items.empty())
            return;
        ArtNode leaf;
        leaf.graphics = std::make_shared<const GraphicsData>(std::move(run));
        node.children.push_back(std::move(leaf));
        // A moved-from object has no promised content, so the run is set back to empty for the
        // shapes that follow.
        run = GraphicsData{};
    }
};

// Builds the nodes of one document. Its gradient table refers to the caller's id map, which must
// outlive the loader.
class Loader {
  public:
    Loader(std::string_view fileName, const IdMap& ids, Viewport viewport)
        : m_fileName(fileName), m_viewport(viewport), m_gradients(ids, viewport) {}

    // The computed style of an element: what the parent hands down, then the element's own
    // attributes, then its style declarations. Also used for the root, which buildChildren never
    // visits itself.
    SvgStyle styleOf(const xmlNode* el, const SvgStyle& parent) const {
        SvgStyle s = parent.inherited();
        const double diag = m_viewport.diagonal();
        for (const char* prop : kStyleProperties) {
            if (auto v = attribute(el, prop))
                s.apply(prop, *v, diag);
        }
        if (auto css = attribute(el, "style")) {
            for (const auto& [name, value] : parseStyleDeclarations(*css))
                s.apply(name, value, diag);
        }
        return s;
    }

    // Adds the drawable children of `parent` to `b`. `acc` maps the parent's space into that of
    // `b.node`: a dissolved group passes its matrix on here, while a group with its own node
    // starts again from the identity.
    void buildChildren(const xmlNode* parent, const SvgStyle& parentStyle, const Matrix& acc,
                       NodeBuilder& b) {
        for (const xmlNode* el = parent->children; el; el = el->next) {
            if (!isSvgElement(el))
                continue;  // text, comments, entity references, foreign markup
            const std::string_view name = localName(el);
            const bool container = isContainer(name);
            if (!container && !isShapeElement(name))
                continue;  // defs, text and the unsupported
            SvgStyle style = styleOf(el, parentStyle);
            if (name == "line")
                style.fill = PaintSpec{};  // a line has no inside to fill
            // Drops the whole subtree. Visibility is instead tested for each shape in addShape, so
            // a hidden group is still walked.
            if (style.displayNone)
                continue;
            Matrix own;
            // A transform that cannot be parsed counts as none; the element is still drawn.
            if (auto t = attribute(el, "transform"))
                own = parseTransform(*t).value_or(Matrix{});
            const std::string id = attribute(el, "id").value_or("");
            if (container) {
                addGroup(el, style, acc * own, id, b);
            } else {
                addShape(el, name, style, acc * own, id, b);
            }
        }
    }

  private:
    void addGroup(const xmlNode* el, const SvgStyle& style, const Matrix& m, const std::string& id,
                  NodeBuilder& b) {
        // Dissolving needs all three: an id must stay findable, group opacity has to fade the
        // children as one picture, and an uneven scale or skew would distort strokes if it were
        // baked into points.
        if (id.empty() && style.opacity >= 1 && isSimilarity(m)) {
            // A plain group only carries styles and maybe a transform: its shapes join our run.
            buildChildren(el, style, m, b);
            return;
        }
        // Shapes met before this group must lie beneath it, so they become a child first.
        b.flush();
        ArtNode group;
        group.id = id;
        group.transform = m;
        group.opacity = style.opacity;
        NodeBuilder inner{group, {}};
        // The matrix now sits on the group node, so the children start from the identity; passing
        // `m` would apply it twice.
        buildChildren(el, style, Matrix{}, inner);
        inner.flush();
        b.node.children.push_back(std::move(group));
    }

    void addShape(const xmlNode* el, std::string_view name, const SvgStyle& style, const Matrix& m,
                  const std::string& id, NodeBuilder& b) {
        std::vector<PathCommand> geometry = shapeGeometry(el, name, m_viewport, m_fileName);
        const bool draws = style.visible && !geometry.empty();
        // A named shape that draws nothing still becomes an empty node, so a lookup by its id
        // succeeds.
        if (!draws && id.empty())
            return;
        // Taken before any transform, because a gradient in box units refers to the shape's own
        // user space.
        const Rect bbox = pathBounds(geometry);
        // Opacity on a shape with only a fill or only a stroke is the same as fading that paint.
        std::optional<PathItem> probe =
            draws ? makeItem(geometry, style, bbox, Matrix{}, 1.0) : std::nullopt;
        // The probe tells which paints really resolve; a gradient that paints nothing counts as
        // absent. A lone fill of alpha 0.8 under opacity 0.5 becomes a fill of 0.4 on a node of
        // opacity 1. With both paints the stroke overlaps the fill, so the opacity must stay on
        // the node.
        const bool foldOpacity = probe && (!probe->fill || !probe->stroke);
        const double paintAlpha = foldOpacity ? style.opacity : 1.0;
        const double nodeOpacity = foldOpacity ? 1.0 : style.opacity;

        // Can join the run: the matrix goes into the points and any opacity is already in the
        // paint.
        if (id.empty() && nodeOpacity >= 1 && isSimilarity(m)) {
            if (auto item = makeItem(geometry, style, bbox, m, paintAlpha)) {
                b.run.items.push_back(std::move(*item));
            }
            return;
        }
        b.flush();
        ArtNode leaf;
        leaf.id = id;
        leaf.transform = m;
        leaf.opacity = nodeOpacity;
        if (probe) {
            // Built with the identity, unlike the merged case, because the leaf's own transform
            // places the points. It is built anew since the probe ignored the opacity.
            auto item = makeItem(geometry, style, bbox, Matrix{}, paintAlpha);
            if (item)
                leaf.graphics = std::make_shared<const GraphicsData>(GraphicsData{{*item}});
        }
        b.node.children.push_back(std::move(leaf));
    }

    // Turns a paint specification into a paint with `alpha` multiplied in, or nullopt when nothing
    // is to be drawn.
    std::optional<Paint> resolvePaint(const PaintSpec& spec, const SvgStyle& style, double alpha,
                                      const Rect& bbox, const Matrix& toLocal) const {
        auto solid = [&](Color c) {
            c.alpha *= alpha;
            return Paint{c, std::nullopt};
        };
        switch (spec.kind) {
            case PaintSpec::Kind::None:
                return std::nullopt;
            case PaintSpec::Kind::Color:
                return solid(spec.color);
            case PaintSpec::Kind::CurrentColor:
                return solid(style.color);
            case PaintSpec::Kind::Url: {
                auto r = m_gradients.resolve(spec.url, bbox, toLocal, alpha);
                // A gradient that exists but paints nothing returns its empty paint here; the
                // fallback is only for an id that names no gradient.
                if (r.found)
                    return r.paint;
                if (spec.fallbackKind == PaintSpec::Kind::Color)
                    return solid(spec.fallback);
                if (spec.fallbackKind == PaintSpec::Kind::CurrentColor)
                    return solid(style.color);
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // The shape as one item with its paints, its points mapped by `m` (a similarity).
    std::optional<PathItem> makeItem(const std::vector<PathCommand>& geometry,
                                     const SvgStyle& style, const Rect& bbox, const Matrix& m,
                                     double alpha) const {
        PathItem item;
        item.fill = resolvePaint(style.fill, style, style.fillOpacity * alpha, bbox, m);
        item.fillRule = style.fillRule;
        // A zero width means no stroke at all, so the item can end up with a fill only.
        if (style.strokeWidth > 0) {
            if (auto paint =
                    resolvePaint(style.stroke, style, style.strokeOpacity * alpha, bbox, m)) {
                Stroke s;
                s.paint = std::move(*paint);
                // For a similarity the root of the determinant is the scale factor: a scale of 3
                // has determinant 9, so a width of 2 becomes 6. A mirror makes the determinant
                // negative, hence the absolute value.
                s.width = style.strokeWidth * std::sqrt(std::abs(m.determinant()));
                s.cap = style.cap;
                s.join = style.join;
                s.miterLimit = style.miterLimit;
                item.stroke = std::move(s);
            }
        }
        if (!item.fill && !item.stroke)
            return std::nullopt;
        // A copy, because addShape calls this twice with the same geometry.
        item.commands = geometry;
        if (m != Matrix{}) {
            for (auto& c : item.commands) {
                for (auto& p : c.p)
                    p = transformPoint(m, p);
            }
        }
        return item;
    }

    std::string m_fileName;
    Viewport m_viewport;
    GradientTable m_gradients;
};

// Maps ids to elements for the siblings from `node` on and everything below them, including defs.
// emplace keeps the first of duplicate ids. The pointers are good only while the XML document
// lives.
void collectIds(const xmlNode* node, IdMap& ids) {
    for (const xmlNode* el = node; el; el = el->next) {
        if (el->type != XML_ELEMENT_NODE)
            continue;
        if (auto id = attribute(el, "id"); id && !id->empty())
            ids.emplace(*id, el);
        collectIds(el->children, ids);
    }
}

// viewBox → viewport mapping under preserveAspectRatio.
Matrix viewBoxTransform(const Rect& vb, double width, double height, std::string_view par) {
    // The caller has checked that the viewBox has a positive size, so neither division can be by
    // zero.
    const double sx = width / vb.width, sy = height / vb.height;
    par = trim(par);
    if (par.substr(0, 5) == "defer")
        par = trim(par.substr(5));
    if (par.substr(0, 4) == "none") {
        return Matrix{sx, 0, 0, sy, -vb.x * sx, -vb.y * sy};
    }
    const std::string_view align = par.empty() ? "xMidYMid" : par.substr(0, 8);
    const bool slice = par.find("slice") != std::string_view::npos;
    // Meet takes the smaller scale so that everything fits, slice the larger so that the viewport
    // is filled. A 100 × 50 box in 200 × 200 has scales 2 and 4: meet picks 2 and leaves 100 free
    // in height, of which YMid puts 50 above. Slice picks 4 and has -200 free in width, so xMid
    // shifts by -100.
    const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
    double tx = -vb.x * s, ty = -vb.y * s;
    const double freeX = width - vb.width * s, freeY = height - vb.height * s;
    if (align.substr(0, 4) == "xMid")
        tx += freeX / 2;
    if (align.substr(0, 4) == "xMax")
        tx += freeX;
    // The size test comes first because substr throws when its start lies beyond the end of a
    // short text. YMin, like xMin, needs no shift.
    if (align.size() >= 8 && align.substr(4, 4) == "YMid")
        ty += freeY / 2;
    if (align.size() >= 8 && align.substr(4, 4) == "YMax")
        ty += freeY;
    return Matrix{s, 0, 0, s, tx, ty};
}

// width/height of the root; missing or a percentage means (a share of) the viewBox.
double rootLength(const std::optional<std::string>& text, double viewBoxSize) {
    // With a viewBox width of 300, "50%" gives 150. Without a viewBox the size passed in is 0, so
    // a missing length gives 0.
    if (!text)
        return viewBoxSize;
    return parseLength(*text, viewBoxSize).value_or(viewBoxSize);
}

}  // namespace

std::optional<ArtDocument> loadSvgString(std::string_view text, std::string_view nameForLog) {
    std::string error;
    XmlDocPtr doc = parseXml(text, nameForLog, error);
    if (!doc) {
        trace("svg: cannot read " + std::string(nameForLog) + ": " + error);
        return std::nullopt;
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || !isSvgElement(root) || localName(root) != "svg") {
        trace("svg: cannot read " + std::string(nameForLog) + ": the root element is not <svg>");
        return std::nullopt;
    }

    ArtDocument art;
    std::optional<Rect> viewBox;
    if (auto vb = attribute(root, "viewBox")) {
        const std::vector<double> v = parseNumberList(*vb);
        // A viewBox with a missing number or without a positive size is treated as absent.
        if (v.size() == 4 && v[2] > 0 && v[3] > 0)
            viewBox = Rect{v[0], v[1], v[2], v[3]};
    }
    art.width = rootLength(attribute(root, "width"), viewBox ? viewBox->width : 0);
    art.height = rootLength(attribute(root, "height"), viewBox ? viewBox->height : 0);
    // One negative length voids both, and the root then keeps its identity transform.
    if (art.width < 0 || art.height < 0)
        art.width = art.height = 0;
    art.viewBox = viewBox.value_or(Rect{0, 0, art.width, art.height});
    if (viewBox && art.width > 0 && art.height > 0) {
        art.root.transform = viewBoxTransform(*viewBox, art.width, art.height,
                                              attribute(root, "preserveAspectRatio").value_or(""));
    }

    // The map points into `doc` and the loader refers to the map, so both have to live until the
    // last shape is built.
    IdMap ids;
    collectIds(root, ids);
    Loader loader(nameForLog, ids, Viewport{art.viewBox.width, art.viewBox.height});
    const SvgStyle rootStyle = loader.styleOf(root, SvgStyle{});
    art.root.id = attribute(root, "id").value_or("");
    art.root.opacity = rootStyle.opacity;
    NodeBuilder builder{art.root, {}};
    // A root that is not displayed still loads, as a document without children.
    if (!rootStyle.displayNone)
        loader.buildChildren(root, rootStyle, Matrix{}, builder);
    builder.flush();
    return art;
}

// Loads a file by way of loadSvgString; each failure is logged and answered with nullopt.
std::optional<ArtDocument> loadSvgFile(const std::filesystem::path& path) {
    // With an error code file_size reports a missing file here instead of throwing.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        trace("svg: cannot read " + path.string() + ": " + ec.message());
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        trace("svg: cannot read " + path.string() + ": file too large");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed without end of file, and is
    // reported here rather than as broken XML.
    if (!in.good() && !in.eof()) {
        trace("svg: cannot read " + path.string() + ": read error");
        return std::nullopt;
    }
    return loadSvgString(text.str(), path.string());
}

}  // namespace rt
