#pragma once
// What the renderer remembers of one display object between frames (dirty tracking).
#include "runtime/core/Geometry.h"

namespace rt {

struct RenderState {
    bool dirty = true;         // its own placement, appearance or content changed
    bool subtreeDirty = true;  // it, or something below it, changed
    bool painted = false;      // lastBounds is meaningful
    Rect lastBounds;           // stage bounds of the whole subtree when last painted
};

}  // namespace rt
