#pragma once
// A leaf of vector drawing. Never a pointer target itself: a hit on it goes to its container.
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
  public:
    Shape() = default;
    explicit Shape(std::shared_ptr<const GraphicsData> data) {
        m_graphics.setData(std::move(data));
    }
    std::string typeName() const override { return "Shape"; }

    Graphics& graphics() {
        invalidateContent();
        return m_graphics;
    }
    const Graphics& graphics() const { return m_graphics; }

    Rect localBounds() const override { return contentBounds(); }
    bool hitContent(Point local) const override;
    std::shared_ptr<const void> contentIdentity() const override;
    Rect contentBounds() const override;
    void paintContent(cairo_t* cr, double alpha) const override;
    std::shared_ptr<const GraphicsData> contentGraphics() const override;

  private:
    Graphics m_graphics;
    mutable std::shared_ptr<const GraphicsData> m_boundsOf;  // bounds are cached per drawing
    mutable Rect m_bounds;
};

}  // namespace rt
