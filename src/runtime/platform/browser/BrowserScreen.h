#pragma once
// The picture on the page's canvas: the stage renderer sized to the canvas's device pixels
// (exact fit, crisp at the device's pixel ratio, following every resize and rotation), and only
// the areas it repainted copied onto the canvas. Owned by the browser's host.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/render/Renderer.h"

namespace rt {

class Stage;

class BrowserScreen {
  public:
    // Repaints what changed on `stage` and copies it onto the canvas (all of it after a resize).
    void update(const std::shared_ptr<Stage>& stage);
    Renderer* renderer() const { return m_renderer.get(); }

  private:
    std::unique_ptr<Renderer> m_renderer;
    std::weak_ptr<Stage> m_stage;       // the stage m_renderer was made for
    std::vector<std::uint32_t> m_rgba;  // the repainted rectangles as the canvas takes them
    bool m_copyAll = true;
};

}  // namespace rt
