#pragma once
// Vector drawing data: a list of filled and/or stroked paths with their paints, in local
// coordinates. Built by code (the drawing API) or by the SVG loader; shared, immutable once built,
// between every instance of a symbol so that the renderer can cache one raster per look and scale.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/core/Geometry.h"

namespace rt {

// 0xRRGGBB colour with a separate alpha in 0..1.
struct Color {
    uint32_t rgb = 0;
    double alpha = 1.0;
    bool operator==(const Color&) const = default;
};

struct GradientStop {
    double offset = 0;  // 0..1
    Color color;
    bool operator==(const GradientStop&) const = default;
};

enum class GradientKind { Linear, Radial };
enum class SpreadMethod { Pad, Reflect, Repeat };

struct Gradient {
    GradientKind kind = GradientKind::Linear;
    // Linear: from (x1,y1) to (x2,y2). Radial: focus (fx,fy), centre (cx,cy), radius r.
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;
    double cx = 0, cy = 0, r = 1, fx = 0, fy = 0;
    Matrix transform;  // gradient space → local space
    SpreadMethod spread = SpreadMethod::Pad;
    std::vector<GradientStop> stops;
    bool operator==(const Gradient&) const = default;
};

// A paint is a solid colour or a gradient.
struct Paint {
    Color color;
    std::optional<Gradient> gradient;
    bool operator==(const Paint&) const = default;
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
enum class FillRule { NonZero, EvenOdd };

struct Stroke {
    Paint paint;
    double width = 1;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
    double miterLimit = 4;
    bool operator==(const Stroke&) const = default;
};

enum class PathOp { MoveTo, LineTo, CurveTo /* cubic: 3 points */, Close };

struct PathCommand {
    PathOp op;
    Point p[3];
};

// One path with how it is painted; fill first, then stroke (SVG order).
struct PathItem {
    std::vector<PathCommand> commands;
    std::optional<Paint> fill;
    FillRule fillRule = FillRule::NonZero;
    std::optional<Stroke> stroke;
};

// Bounds measured once: measuring strokes is costly, and one loaded look is shared by every
// instance of it (a screen may build dozens of instances of one vehicle). A copy starts unmeasured,
// and so does data its owner edits.
class MeasuredBounds {
  public:
    MeasuredBounds() = default;
    MeasuredBounds(const MeasuredBounds&) {}
    MeasuredBounds& operator=(const MeasuredBounds&) {
        forget();
        return *this;
    }
    // The stored bounds, or `measure()` stored first; safe from several threads.
    template <typename Measure>
    Rect get(Measure&& measure) const {
        std::lock_guard lock(m_mutex);
        if (!m_rect)
            m_rect = measure();
        return *m_rect;
    }
    void forget() {
        std::lock_guard lock(m_mutex);
        m_rect.reset();
    }

  private:
    mutable std::mutex m_mutex;
    mutable std::optional<Rect> m_rect;
};

struct GraphicsData {
    GraphicsData() = default;
    explicit GraphicsData(std::vector<PathItem> items) : items(std::move(items)) {}

    std::vector<PathItem> items;
    MeasuredBounds bounds;  // kept by graphicsBounds()
};

// Drawing API for code, in the manner of a display tree's graphics object: set a fill and/or line
// style, then add shapes; each shape becomes one PathItem with the current styles.
class Graphics {
  public:
    Graphics();

    void clear();
    void beginFill(uint32_t rgb, double alpha = 1.0);
    void beginGradientFill(const Gradient& gradient);
    void endFill();
    // Round caps and joins; width <= 0: no line.
    void lineStyle(double width, uint32_t rgb = 0, double alpha = 1.0);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawCircle(double cx, double cy, double r);
    void drawEllipse(double x, double y, double w, double h);
    // Free paths: moveTo starts one, each further call extends it; it is closed off by the next
    // shape, a style change, endFill or when the data is read.
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);  // quadratic
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    void closePath();

    bool isEmpty() const;
    // The data drawn so far, shared; a later change makes a new copy (readers keep theirs).
    std::shared_ptr<const GraphicsData> data() const;
    // Replaces everything with shared, already built data (art instances share their looks).
    void setData(std::shared_ptr<const GraphicsData> data);
    // Counts edits: the renderer compares it to know that a cached raster is stale.
    uint64_t version() const { return m_version; }

  private:
    GraphicsData& mutableData();
    GraphicsData& mutableDataConst() const;
    void flushPath() const;
    void startItem(std::vector<PathCommand> commands);
    void ensureOpenPath();

    // Built here (so writable once no reader shares it) unless it came in through setData.
    mutable std::shared_ptr<const GraphicsData> m_data;
    mutable bool m_ownsData = true;
    std::optional<Paint> m_fill;
    std::optional<Stroke> m_stroke;
    mutable std::vector<PathCommand> m_openPath;
    mutable std::optional<Paint> m_openFill;
    mutable std::optional<Stroke> m_openStroke;
    Point m_pen;
    Point m_subpathStart;
    uint64_t m_version = 0;
};

}  // namespace rt
