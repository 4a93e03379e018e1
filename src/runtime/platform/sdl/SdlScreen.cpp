#include "runtime/platform/sdl/SdlScreen.h"

#include <algorithm>

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"

namespace rt {

std::unique_ptr<SdlScreen> SdlScreen::create(SDL_Window* window, std::string& error) {
    // No vsync flag: the frame loop paces itself at the stage rate.
    SdlRendererPtr renderer{SDL_CreateRenderer(window, -1, 0)};
    if (!renderer) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlScreen>(new SdlScreen(std::move(renderer)));
}

SdlScreen::SdlScreen(SdlRendererPtr renderer) : m_sdl(std::move(renderer)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_sdl.get(), &info) == 0)
        m_maxTexture = {info.max_texture_width, info.max_texture_height};
}

PixelSize SdlScreen::drawableSize() const {
    PixelSize s;
    if (SDL_GetRendererOutputSize(m_sdl.get(), &s.width, &s.height) != 0)
        return {1, 1};
    return {std::max(1, s.width), std::max(1, s.height)};
}

void SdlScreen::fit(const std::shared_ptr<Stage>& stage) {
    PixelSize size = drawableSize();
    // Beyond the renderer's texture limit the picture is drawn smaller and stretched to fit.
    if (m_maxTexture.width > 0)
        size.width = std::min(size.width, m_maxTexture.width);
    if (m_maxTexture.height > 0)
        size.height = std::min(size.height, m_maxTexture.height);

    if (!m_renderer || m_stage.lock() != stage) {
        m_renderer = std::make_unique<Renderer>(*stage, size.width, size.height);
        m_stage = stage;
        m_uploadAll = true;
    } else if (size.width != m_renderer->width() || size.height != m_renderer->height()) {
        m_renderer->resize(size.width, size.height);
        m_uploadAll = true;
    }
    if (m_texture && m_textureSize == size)
        return;
    m_texture.reset(SDL_CreateTexture(m_sdl.get(), SDL_PIXELFORMAT_XRGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, size.width, size.height));
    m_textureSize = size;
    m_uploadAll = true;
    if (!m_texture && !m_textureFailed) {
        trace(std::string("window: cannot create the screen texture: ") + SDL_GetError());
        m_textureFailed = true;  // said once; retried on the next size change
    }
    if (m_texture)
        m_textureFailed = false;
}

void SdlScreen::update(const std::shared_ptr<Stage>& stage, bool mustPresent, bool visible) {
    fit(stage);
    std::vector<DeviceRect> rects = m_renderer->render(*stage);
    if (m_uploadAll)
        rects = {{0, 0, m_renderer->width(), m_renderer->height()}};
    m_uploadAll = false;
    upload(rects);
    m_lastUpload = std::move(rects);
    m_lastPresented = false;
    m_lastShown = 0;
    if (!visible || (m_lastUpload.empty() && !mustPresent))
        return;
    m_lastPresented = true;
    // The whole texture goes to the window, however little of it changed.
    const PixelSize out = drawableSize();
    m_lastShown = int64_t(out.width) * out.height;
    SDL_RenderClear(m_sdl.get());
    if (m_texture)
        SDL_RenderCopy(m_sdl.get(), m_texture.get(), nullptr, nullptr);
    SDL_RenderPresent(m_sdl.get());
}

void SdlScreen::upload(const std::vector<DeviceRect>& rects) {
    if (!m_texture || rects.empty())
        return;
    // cairo's RGB24 is a native-endian 0x00RRGGBB word per pixel, the same as SDL's XRGB8888.
    cairo_surface_t* surface = m_renderer->surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data)
        return;
    for (const DeviceRect& r : rects) {
        const SDL_Rect area{r.x, r.y, r.width, r.height};
        if (SDL_UpdateTexture(m_texture.get(), &area, data + r.y * stride + r.x * 4, stride) != 0) {
            if (!m_uploadFailed)
                trace(std::string("window: cannot upload the picture: ") + SDL_GetError());
            m_uploadFailed = true;
            m_uploadAll = true;  // try the whole picture again next frame
            return;
        }
    }
    m_uploadFailed = false;
}

}  // namespace rt
