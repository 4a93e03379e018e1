#pragma once
// The top-most object whose own drawing paints the whole target opaque (a white-out over a step
// change, a full-screen backdrop), and the way down to it: nothing painted before it can show, so
// a frame need neither draw nor paint it.
#include <cstddef>
#include <vector>

#include "runtime/core/Geometry.h"

namespace rt {

class DisplayObject;

class Cover {
  public:
    // Searches the tree under `root` (placed by `world` on a target of `width` × `height`), the
    // top-most objects first, looking at no more than `budget` of them.
    // With `translucent`, the cover found may itself be faded (a white-out fading away): what it
    // hides then shows through it.
    static Cover find(const DisplayObject& root, const Matrix& world, int width, int height,
                      int budget, bool translucent = false);

    bool found() const { return m_cover != nullptr; }
    const DisplayObject* object() const { return m_cover; }
    bool translucent() const;
    // The first child of `o` that can show: the one on the way to the cover, or 0 off the way.
    size_t firstShownChild(const DisplayObject& o) const;
    // Whether `o`'s own drawing lies below the cover (it is an ancestor of it).
    bool hidesContentOf(const DisplayObject& o) const;

    // Whether the drawing of `o` alone has a fill that paints every pixel of the target opaque.
    static bool paintsOver(const DisplayObject& o, const Matrix& world, int width, int height);

    // The way down to the cover: each container on it and the index of the child it goes on to.
    struct Step {
        const DisplayObject* container;
        size_t child;
    };
    const std::vector<Step>& way() const { return m_way; }

  private:
    bool search(const DisplayObject& o, const Matrix& world, int width, int height, int& budget,
                bool translucent);

    std::vector<Step> m_way;  // from the root down; the cover's parent last
    const DisplayObject* m_cover = nullptr;
};

}  // namespace rt
