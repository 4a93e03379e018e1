#include "runtime/render/RasterCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

namespace {
constexpr int kMaxSide = 4096;

// Scale steps for content of that extent: one step changes its size by half a device pixel.
double stepsFor(double extent) {
    return std::max(1.0, std::ceil(2 * extent));
}
int stepCount(double scale, double steps) {
    return int(std::max(1.0, std::round(std::abs(scale) * steps)));
}
}  // namespace

double RasterCache::quantise(double scale, double extent) {
    const double steps = stepsFor(extent);
    return stepCount(scale, steps) / steps;
}

const Raster* RasterCache::get(const DisplayObject& object, double scaleX, double scaleY) {
    auto identity = object.contentIdentity();
    if (!identity)
        return nullptr;
    const Rect b = object.contentBounds();
    if (b.isEmpty())
        return nullptr;
    // Far too large a scale for a raster: the caller draws the vectors.
    if (std::abs(scaleX) * b.width > kMaxSide || std::abs(scaleY) * b.height > kMaxSide)
        return nullptr;
    const double stepsX = stepsFor(b.width), stepsY = stepsFor(b.height);
    const Key key{identity.get(), stepCount(scaleX, stepsX), stepCount(scaleY, stepsY)};
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        it->second.raster.lastUsed = m_frame;
        ++m_hits;
        return &it->second.raster;
    }
    ++m_misses;
    const double qx = key.sx / stepsX, qy = key.sy / stepsY;
    // One pixel of margin keeps antialiased edges whole.
    const double x0 = std::floor(b.x * qx) - 1, y0 = std::floor(b.y * qy) - 1;
    const int w = int(std::ceil(b.right() * qx) - x0) + 1;
    const int h = int(std::ceil(b.bottom() * qy) - y0) + 1;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return nullptr;
    SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)};
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    {
        ContextPtr cr{cairo_create(surface.get())};
        cairo_translate(cr.get(), -x0, -y0);
        cairo_scale(cr.get(), qx, qy);
        object.paintContent(cr.get(), 1.0);
    }
    cairo_surface_flush(surface.get());
    Entry e{std::move(identity),
            Raster{std::move(surface), x0, y0, qx, qy, m_frame, size_t(w) * size_t(h) * 4}};
    m_bytes += e.raster.bytes;
    m_entries.emplace(key, std::move(e));
    if (m_bytes > m_budget)
        evict();
    auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second.raster;
}

void RasterCache::nextFrame() {
    ++m_frame;
}

void RasterCache::evict() {
    std::vector<std::pair<int64_t, Key>> order;
    for (const auto& [k, e] : m_entries)
        order.push_back({e.raster.lastUsed, k});
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, k] : order) {
        if (m_bytes <= m_budget * 3 / 4 || used == m_frame)
            break;
        auto it = m_entries.find(k);
        m_bytes -= it->second.raster.bytes;
        m_entries.erase(it);
    }
}

}  // namespace rt
