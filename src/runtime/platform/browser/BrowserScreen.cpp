#include "runtime/platform/browser/BrowserScreen.h"

#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/platform/browser/BrowserPage.h"
#include "runtime/platform/browser/CanvasPixels.h"

namespace rt {

void BrowserScreen::update(const std::shared_ptr<Stage>& stage) {
    const browser::CanvasSize size = browser::canvasSize();
    const int width = std::max(1, size.pixelWidth), height = std::max(1, size.pixelHeight);
    if (!m_renderer || m_stage.lock() != stage) {
        m_renderer = std::make_unique<Renderer>(*stage, width, height);
        m_stage = stage;
        m_copyAll = true;
    } else if (width != m_renderer->width() || height != m_renderer->height()) {
        m_renderer->resize(width, height);
        m_copyAll = true;
    }
    std::vector<DeviceRect> rects = m_renderer->render(*stage);
    if (m_copyAll)
        rects = {{0, 0, m_renderer->width(), m_renderer->height()}};
    if (rects.empty())
        return;
    cairo_surface_t* back = m_renderer->surface();
    cairo_surface_flush(back);
    // Reordered here rather than by the page's script: compiled, the copy costs a fraction, and the
    // canvas then takes the memory as it is.
    const auto* pixels = cairo_image_surface_get_data(back);
    const int stride = cairo_image_surface_get_stride(back);
    std::size_t total = 0;
    for (const DeviceRect& r : rects)
        total += std::size_t(std::max(0, r.width)) * std::size_t(std::max(0, r.height));
    m_rgba.resize(total);
    std::uint32_t* out = m_rgba.data();
    for (const DeviceRect& r : rects) {
        for (int row = 0; row < r.height; ++row) {
            const std::uint8_t* in = pixels + std::ptrdiff_t(r.y + row) * stride + r.x * 4;
            browser::toCanvasRow(in, out, r.width);
            out += std::max(0, r.width);
        }
    }
    const bool resized =
        browser::present(m_renderer->width(), m_renderer->height(), m_rgba.data(), rects);
    // A canvas made a new size is cleared: what was not sent this time is sent next time.
    m_copyAll = resized && !m_copyAll;
}

}  // namespace rt
