#pragma once
// What the renderer remembers of one display object between frames (dirty tracking).
#include "runtime/core/Geometry.h"
#include "runtime/render/CairoHandles.h"

namespace rt {

// The picture of a subtree kept as one device raster (an object cached as a bitmap).
struct Layer {
    SurfacePtr surface;
    Matrix world;  // the object's local → device transform it was drawn for
    int x = 0, y = 0;
    bool changed = true;   // something at or under it changed since it was last painted
    bool settled = false;  // painted once since its last change: worth keeping as a picture
    bool opaque = false;   // covers every pixel of its picture: copied rather than blended
};

// A raster resampled for a turned or scaled placement, kept while the object stays put (still
// rotated art): placements differing only by whole pixels reuse it.
struct Turned {
    SurfacePtr source;  // a reference to the raster it was made from
    double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0;
    SurfacePtr surface;
    int x = 0, y = 0;  // where it went, for the translation it was made at
    double tx = 0, ty = 0;
};

struct RenderState {
    bool dirty = true;         // its own placement, appearance or content changed
    bool subtreeDirty = true;  // it, or something below it, changed
    bool painted = false;      // lastBounds is meaningful
    Rect lastBounds;           // stage bounds of the whole subtree when last painted
    Layer layer;               // used only while the object is cached as a bitmap
    Turned turned;             // used only while its content is painted turned or scaled
};

}  // namespace rt
