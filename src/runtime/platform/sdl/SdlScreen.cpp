#include "runtime/platform/sdl/SdlScreen.h"

#include <algorithm>
#include <cstring>

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {

// On X11, SDL would otherwise show a window surface through an OpenGL texture and redraw the
// whole window for every update, however small; X11's own shared-memory images send only the
// updated areas. The environment's SDL_FRAMEBUFFER_ACCELERATION still wins.
void preferNativeFramebuffer() {
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && !std::strcmp(driver, "x11"))
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

int64_t areaOf(const std::vector<DeviceRect>& rects) {
    int64_t area = 0;
    for (const DeviceRect& r : rects)
        area += int64_t(r.width) * r.height;
    return area;
}

// A new window surface (shared memory with the X server, on X11) gets its pages from the system
// only when first written, at some microseconds each: written once now, while the window opens,
// rather than by the first frame's copy. Nothing is shown before that copy, so what is written
// does not matter.
void touch(SDL_Surface* surface) {
    if (SDL_LockSurface(surface) != 0)
        return;
    if (surface->pixels)
        std::memset(surface->pixels, 0, size_t(surface->pitch) * size_t(surface->h));
    SDL_UnlockSurface(surface);
}

}  // namespace

std::unique_ptr<SdlScreen> SdlScreen::create(SDL_Window* window, std::string& error) {
    preferNativeFramebuffer();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        error = SDL_GetError();
        return nullptr;
    }
    touch(surface);
    return std::unique_ptr<SdlScreen>(new SdlScreen(window));
}

PixelSize SdlScreen::drawableSize() const {
    if (m_surface)
        return {std::max(1, m_surface->w), std::max(1, m_surface->h)};
    PixelSize s;
    SDL_GetWindowSizeInPixels(m_window, &s.width, &s.height);
    return {std::max(1, s.width), std::max(1, s.height)};
}

bool SdlScreen::fit(const std::shared_ptr<Stage>& stage) {
    // SDL makes a new surface when the window's size changed; otherwise this is the same one.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface) {
        if (!m_surfaceFailed)
            trace(std::string("window: no window surface: ") + SDL_GetError());
        m_surfaceFailed = true;  // said once; retried every frame
        m_surface = nullptr;
        return false;
    }
    m_surfaceFailed = false;
    if (surface != m_surface || !m_renderer || surface->w != m_renderer->width() ||
        surface->h != m_renderer->height())
        m_copyAll = true;
    m_surface = surface;
    const PixelSize window = drawableSize();
    const StageFit placed =
        fitStage(m_fitMode, stage->stageWidth(), stage->stageHeight(), window.width, window.height);
    if (placed.offsetX != m_fit.offsetX || placed.offsetY != m_fit.offsetY ||
        placed.width != m_fit.width || placed.height != m_fit.height)
        m_copyAll = true;
    m_fit = placed;
    const PixelSize size{placed.width, placed.height};
    if (!m_renderer || m_stage.lock() != stage) {
        m_renderer = std::make_unique<Renderer>(*stage, size.width, size.height);
        m_stage = stage;
        m_copyAll = true;
    } else {
        m_renderer->resize(size.width, size.height);
    }
    if (drawStraightIn(placed)) {
        m_source.reset();
        return true;
    }
    // The window's pixels no longer take the picture as they are: drawn aside and copied in.
    if (m_renderer->drawsInto(m_direct))
        m_renderer->drawInto(nullptr, 0, false);
    m_direct = nullptr;
    // cairo's RGB24 is a native-endian 0x00RRGGBB word per pixel, SDL's XRGB8888.
    cairo_surface_t* back = m_renderer->surface();
    unsigned char* data = cairo_image_surface_get_data(back);
    // A new back buffer may reuse the old one's address with another size.
    if (!m_source || m_source->pixels != data || m_source->w != m_renderer->width() ||
        m_source->h != m_renderer->height()) {
        m_source.reset(SDL_CreateRGBSurfaceWithFormatFrom(
            data, m_renderer->width(), m_renderer->height(), 32,
            cairo_image_surface_get_stride(back), SDL_PIXELFORMAT_XRGB8888));
        if (m_source)
            SDL_SetSurfaceBlendMode(m_source.get(), SDL_BLENDMODE_NONE);
        m_copyAll = true;
    }
    return m_source != nullptr;
}

bool SdlScreen::drawStraightIn(const StageFit& placed) {
    SDL_Surface* s = m_surface;
    // The picture fills the window's pixels exactly, in the renderer's own format: drawn there,
    // with no picture of its own beside them and nothing to copy.
    const bool fits = placed.offsetX == 0 && placed.offsetY == 0 && placed.width == s->w &&
                      placed.height == s->h && s->format &&
                      s->format->format == SDL_PIXELFORMAT_XRGB8888 && !SDL_MUSTLOCK(s) &&
                      s->pixels && s->pitch % 4 == 0 &&
                      s->pitch >= cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, s->w);
    if (!fits)
        return false;
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    if (!m_renderer->drawsInto(pixels) || m_surfaceMayBeNew) {
        // The picture drawn so far is kept unless it was in window pixels that are gone.
        const bool own = !m_direct || !m_renderer->drawsInto(m_direct);
        if (m_renderer->drawsInto(pixels))
            m_renderer->repaintAll();
        else
            m_renderer->drawInto(pixels, s->pitch, own);
        m_copyAll = true;
    }
    m_surfaceMayBeNew = false;
    m_direct = pixels;
    return m_renderer->drawsInto(pixels);
}

void SdlScreen::update(const std::shared_ptr<Stage>& stage, bool mustPresent, bool visible) {
    m_lastShown = 0;
    m_lastUpload.clear();
    if (!fit(stage))
        return;
    std::vector<DeviceRect> rects = m_renderer->render(*stage);
    const std::vector<DeviceRect> whole{{0, 0, m_renderer->width(), m_renderer->height()}};
    // An exposed or re-shown window may have been given a fresh surface of the same size.
    if (m_copyAll || mustPresent)
        rects = whole;
    m_copyAll = m_direct ? false : !copy(rects);
    m_lastUpload = std::move(rects);
    if (m_lastUpload.empty())
        return;
    std::vector<DeviceRect> shown;
    for (const DeviceRect& r : m_lastUpload)
        shown.push_back({r.x + int(m_fit.offsetX), r.y + int(m_fit.offsetY), r.width, r.height});
    fillBands(m_lastUpload, shown);
    if (!visible)
        return;
    show(shown);
}

void SdlScreen::drawAhead(const std::shared_ptr<Stage>& stage) {
    if (!fit(stage))
        return;
    m_renderer->render(*stage);
    m_copyAll = true;
}

void SdlScreen::adopt(const std::shared_ptr<Stage>& stage, std::unique_ptr<Renderer> drawn) {
    m_renderer = std::move(drawn);
    m_stage = stage;
    m_source.reset();
    m_copyAll = true;
}

bool SdlScreen::copy(const std::vector<DeviceRect>& rects) {
    if (rects.empty())
        return true;
    cairo_surface_flush(m_renderer->surface());
    bool ok = true;
    for (const DeviceRect& r : rects) {
        SDL_Rect from{r.x, r.y, r.width, r.height};
        SDL_Rect to{r.x + int(m_fit.offsetX), r.y + int(m_fit.offsetY), r.width, r.height};
        // A plain copy when the window has the renderer's format, converted otherwise.
        ok = SDL_BlitSurface(m_source.get(), &from, m_surface, &to) == 0 && ok;
    }
    if (!ok)
        trace(std::string("window: cannot copy the picture: ") + SDL_GetError());
    return ok;
}

void SdlScreen::fillBands(const std::vector<DeviceRect>& rects, std::vector<DeviceRect>& shown) {
    const int ox = int(m_fit.offsetX), oy = int(m_fit.offsetY), w = m_fit.width, h = m_fit.height;
    const int right = m_surface->w - ox - w, bottom = m_surface->h - oy - h;
    if (ox <= 0 && oy <= 0 && right <= 0 && bottom <= 0)
        return;
    auto reaches = [&](auto edge) { return std::any_of(rects.begin(), rects.end(), edge); };
    // Each band: a one-pixel strip of the picture just inside its edge, stretched across the band.
    const int in = bandStripInset(m_fit);
    // A band is drawn anew when what changed crosses its strip.
    auto across = [](int start, int length, int line) {
        return start <= line && line < start + length;
    };
    struct Band {
        bool wanted;
        SDL_Rect from, to;
    };
    const Band bands[] = {
        {oy > 0 && reaches([&](const DeviceRect& r) { return across(r.y, r.height, in); }),
         {0, in, w, 1},
         {ox, 0, w, oy}},
        {bottom > 0 &&
             reaches([&](const DeviceRect& r) { return across(r.y, r.height, h - 1 - in); }),
         {0, h - 1 - in, w, 1},
         {ox, oy + h, w, bottom}},
        {ox > 0 && reaches([&](const DeviceRect& r) { return across(r.x, r.width, in); }),
         {in, 0, 1, h},
         {0, oy, ox, h}},
        {right > 0 &&
             reaches([&](const DeviceRect& r) { return across(r.x, r.width, w - 1 - in); }),
         {w - 1 - in, 0, 1, h},
         {ox + w, oy, right, h}},
    };
    for (Band b : bands) {
        if (!b.wanted)
            continue;
        SDL_Rect to = b.to;
        if (SDL_BlitScaled(m_source.get(), &b.from, m_surface, &to) == 0)
            shown.push_back({b.to.x, b.to.y, b.to.w, b.to.h});
        else
            trace(std::string("window: cannot fill a band: ") + SDL_GetError());
    }
}

void SdlScreen::show(const std::vector<DeviceRect>& rects) {
    std::vector<SDL_Rect> areas;
    areas.reserve(rects.size());
    for (const DeviceRect& r : rects)
        areas.push_back({r.x, r.y, r.width, r.height});
    if (SDL_UpdateWindowSurfaceRects(m_window, areas.data(), int(areas.size())) != 0) {
        if (!m_showFailed)
            trace(std::string("window: cannot show the picture: ") + SDL_GetError());
        m_showFailed = true;
        m_copyAll = true;  // the whole picture again next frame
        return;
    }
    m_showFailed = false;
    m_lastShown = areaOf(rects);
}

}  // namespace rt
