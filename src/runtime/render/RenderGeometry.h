#pragma once
// What the renderer's passes share: how content is scaled and boxed on the device, so that the
// damage, the rasters prepared and the painting agree to the pixel.
#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/core/Geometry.h"
#include "runtime/display/DisplayObject.h"

namespace rt::render {

// Rasters stand in for vectors snapped to whole pixels and sized to a quarter pixel, so what they
// paint may reach this far past the exact bounds; damage and culling allow for it.
constexpr int kSlack = 2;
constexpr int kTile = 32;
// Objects looked at, top-most first, for a cover hiding the rest of a large repaint: a white-out
// is near the top of the tree, and a tree without one costs no more than this.
constexpr int kCoverSearch = 64;

// The device scale content is drawn at under `world`: what a raster is looked up by, the same for
// the walk that prepares rasters and for the painting that uses them.
inline double scaleX(const Matrix& world) {
    return std::hypot(world.a, world.b);
}
inline double scaleY(const Matrix& world) {
    return std::hypot(world.c, world.d);
}

// The part of `o`'s content, in its local units, that can show on a target of `width` × `height`
// under `world`; nothing when all of it lies on the target.
inline std::optional<Rect> visiblePart(const DisplayObject& o, const Matrix& world, int width,
                                       int height) {
    const Rect target{0, 0, double(width), double(height)};
    if (target.contains(world.mapRect(o.contentBounds())))
        return std::nullopt;
    return world.inverted().mapRect(target);
}

struct Box {
    int x0, y0, x1, y1;
};

// Device box holding a rect, rounded out by `slack` pixels and kept on the target.
inline std::optional<Box> boxOf(const Rect& device, int slack, int width, int height) {
    if (device.isEmpty())
        return std::nullopt;
    const Box b{std::max(0, int(std::floor(device.x)) - slack),
                std::max(0, int(std::floor(device.y)) - slack),
                std::min(width, int(std::ceil(device.right())) + slack),
                std::min(height, int(std::ceil(device.bottom())) + slack)};
    if (b.x1 <= b.x0 || b.y1 <= b.y0)
        return std::nullopt;
    return b;
}

}  // namespace rt::render
