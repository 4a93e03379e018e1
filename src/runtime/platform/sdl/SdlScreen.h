#pragma once
// The picture in the window: the stage renderer sized to the window surface's pixels (stretched
// exact fit, at the drawable's pixel size on high-density displays), drawing straight into the
// window surface where the picture fills it in the renderer's format (else drawn aside and the
// areas it repainted copied in), and only those areas sent to the display. A frame where nothing
// changed copies and sends nothing. Owned by the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/StageFit.h"
#include "runtime/platform/sdl/SdlHandles.h"
#include "runtime/platform/sdl/SdlInputMap.h"
#include "runtime/render/Renderer.h"

namespace rt {

class Stage;

class SdlScreen {
  public:
    // Null with the reason in `error` when SDL can give the window no surface.
    static std::unique_ptr<SdlScreen> create(SDL_Window* window, std::string& error);

    // Repaints what changed on `stage`, copies it into the window surface and sends those areas
    // to the display. `mustPresent` sends the whole picture even without changes (the window was
    // exposed); `visible` false sends nothing (the picture is kept up to date all the same).
    void update(const std::shared_ptr<Stage>& stage, bool mustPresent, bool visible);
    // The window's content was lost: copy and send everything next time.
    void invalidate() { m_copyAll = m_surfaceMayBeNew = true; }
    // SDL may have given the window fresh pixels at the old place (its size changed): where the
    // picture is drawn straight into them, all of it is drawn again.
    void surfaceMayBeNew() { m_surfaceMayBeNew = true; }
    // Repaints what changed on `stage` without copying or sending it; the next update copies
    // and sends the whole picture.
    void drawAhead(const std::shared_ptr<Stage>& stage);
    // Shows `stage` with `drawn`, a renderer already made (and drawn) for it elsewhere.
    void adopt(const std::shared_ptr<Stage>& stage, std::unique_ptr<Renderer> drawn);

    // Stretched to the window (the default), or kept in proportion with its edges drawn on
    // into the bands left over.
    void setFit(FitMode mode) { m_fitMode = mode, m_copyAll = true; }

    PixelSize drawableSize() const;
    // Device areas copied into the window surface by the last update (empty when nothing
    // changed).
    const std::vector<DeviceRect>& lastUpload() const { return m_lastUpload; }
    // Whether the last update sent anything to the display, and how many pixels.
    bool lastPresented() const { return m_lastShown > 0; }
    int64_t lastShownPixels() const { return m_lastShown; }
    Renderer* renderer() const { return m_renderer.get(); }
    // The window surface as SDL last gave it (null before the first update).
    SDL_Surface* surface() const { return m_surface; }

  private:
    explicit SdlScreen(SDL_Window* window) : m_window(window) {}
    // Matches the stage renderer to the stage and the window surface; false without a surface.
    bool fit(const std::shared_ptr<Stage>& stage);
    // Makes the renderer draw into the window surface itself when the picture fills it in the
    // renderer's format; false when it must be drawn aside and copied.
    bool drawStraightIn(const StageFit& placed);
    bool copy(const std::vector<DeviceRect>& rects);
    void show(const std::vector<DeviceRect>& rects);
    // Draws the stage's edge pixels on across the bands that `rects` (stage picture areas)
    // reach, adding the window areas it filled to `shown`.
    void fillBands(const std::vector<DeviceRect>& rects, std::vector<DeviceRect>& shown);

    SDL_Window* m_window;
    SDL_Surface* m_surface = nullptr;  // owned by the window; replaced by SDL on a resize
    std::unique_ptr<Renderer> m_renderer;
    std::weak_ptr<Stage> m_stage;  // the stage m_renderer was made for
    // The renderer's back buffer seen as an SDL surface, for copying into the window's format.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> m_source{nullptr, SDL_FreeSurface};
    FitMode m_fitMode = FitMode::Exact;
    StageFit m_fit;                     // where the stage picture sits in the window surface
    unsigned char* m_direct = nullptr;  // the window pixels the renderer was last given
    bool m_surfaceMayBeNew = false;
    bool m_copyAll = true;
    bool m_surfaceFailed = false;  // failures are traced once, not every frame
    bool m_showFailed = false;
    std::vector<DeviceRect> m_lastUpload;
    int64_t m_lastShown = 0;
};

}  // namespace rt
