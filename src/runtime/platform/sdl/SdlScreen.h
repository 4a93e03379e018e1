#pragma once
// The picture in the window: the stage renderer sized to the window's drawable pixels, the areas
// it repainted copied into a streaming texture, and that texture presented 1:1. A frame where
// nothing changed uploads nothing and presents nothing. Owned by the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/sdl/SdlHandles.h"
#include "runtime/platform/sdl/SdlInputMap.h"
#include "runtime/render/Renderer.h"

namespace rt {

class Stage;

class SdlScreen {
  public:
    // Null with the reason in `error` when SDL has no renderer for the window.
    static std::unique_ptr<SdlScreen> create(SDL_Window* window, std::string& error);

    // Repaints what changed on `stage`, uploads it and presents. `mustPresent` asks for a present
    // even without changes (the window was exposed); `visible` false skips presenting.
    void update(const std::shared_ptr<Stage>& stage, bool mustPresent, bool visible);
    // The texture's content was lost (a graphics device reset): upload everything next time.
    void invalidate() { m_uploadAll = true; }

    PixelSize drawableSize() const;
    // Device areas uploaded by the last update (empty when nothing changed).
    const std::vector<DeviceRect>& lastUpload() const { return m_lastUpload; }
    // Whether the last update showed a picture.
    bool lastPresented() const { return m_lastPresented; }
    // Pixels the last update sent to the display.
    int64_t lastShownPixels() const { return m_lastShown; }
    Renderer* renderer() const { return m_renderer.get(); }
    SDL_Renderer* sdlRenderer() const { return m_sdl.get(); }
    SDL_Texture* texture() const { return m_texture.get(); }

  private:
    explicit SdlScreen(SdlRendererPtr renderer);
    // Matches the stage renderer and the texture to the stage and the drawable size.
    void fit(const std::shared_ptr<Stage>& stage);
    void upload(const std::vector<DeviceRect>& rects);

    SdlRendererPtr m_sdl;
    SdlTexturePtr m_texture;
    PixelSize m_textureSize;
    PixelSize m_maxTexture;  // 0 when the renderer sets no limit
    std::unique_ptr<Renderer> m_renderer;
    std::weak_ptr<Stage> m_stage;  // the stage m_renderer was made for
    bool m_uploadAll = true;
    bool m_textureFailed = false;  // failures are traced once, not every frame
    bool m_uploadFailed = false;
    std::vector<DeviceRect> m_lastUpload;
    bool m_lastPresented = false;
    int64_t m_lastShown = 0;
};

}  // namespace rt
