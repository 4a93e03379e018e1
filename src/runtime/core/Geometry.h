#pragma once
// Points, rectangles and affine matrices in stage/design pixels.
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    // `o` lies wholly within (its edges may be on ours).
    bool contains(const Rect& o) const {
        return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
    }
    bool intersects(const Rect& o) const {
        return !isEmpty() && !o.isEmpty() && o.x < right() && x < o.right() && o.y < bottom() &&
               y < o.bottom();
    }
    // The smallest rectangle holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (isEmpty())
            return o;
        if (o.isEmpty())
            return *this;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rect intersected(const Rect& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t)
            return {};
        return {l, t, r - l, b - t};
    }
};

// The smallest rectangle around the points added so far (none yet: `empty`). Its edges are
// open for code that widens one axis on its own.
struct PointBounds {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;

    void add(Point p) {
        // The first point sets all four edges; comparing it with the initial zeros would pull the
        // origin in.
        if (!any) {
            left = right = p.x;
            top = bottom = p.y;
            any = true;
            return;
        }
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    bool empty() const { return !any; }
    // A single point gives a zero-sized Rect, whose isEmpty() is true although empty() here is
    // false.
    Rect rect() const { return any ? Rect{left, top, right - left, bottom - top} : Rect{}; }
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty (cairo's layout).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    bool operator==(const Matrix&) const = default;
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // At 90 degrees (1, 0) maps to (0, 1), which is clockwise where y grows downwards.
    static Matrix rotationDegrees(double deg) {
        const double r = deg * M_PI / 180.0;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
    // this applied after `inner`: (this * inner)(p) == this(inner(p)).
    Matrix operator*(const Matrix& m) const {
        // Order matters: translation(10, 0) * scaling(2, 2) takes (1, 0) to (12, 0); swapped, it
        // gives (22, 0).
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const {
        const double det = determinant();
        // A transform that flattens the plane has no inverse. The all-zero result sends every
        // point to the origin, so test determinant() first where that matters.
        if (det == 0)
            return {0, 0, 0, 0, 0, 0};
        return {
            d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // Axis-aligned bounds of a rectangle after this transform.
    Rect mapRect(const Rect& r) const {
        if (r.isEmpty())
            return {};
        // All four corners are needed because a rotation can make any of them the extreme: a 10 by
        // 10 square turned 45 degrees has bounds about 14.1 wide.
        const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                            apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace rt
