#include "runtime/render/RasterCache.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/GraphicsPainter.h"

namespace rt {

namespace {
constexpr int kMaxSide = 4096;
// A prepared drawing is cut into pieces of about this many pixels, at most this many.
constexpr int64_t kPieceArea = 96 * 1024;
constexpr int64_t kMostPieces = 12;
// A part of a raster reaches this far past what shows, and its edges lie on this grid, so that
// small moves of a close-up find it still good.
constexpr double kWindowRoom = 48;
constexpr int kWindowGrid = 64;

int gridBelow(double v) {
    return int(std::floor(v / kWindowGrid)) * kWindowGrid;
}
int gridAbove(double v) {
    return int(std::ceil(v / kWindowGrid)) * kWindowGrid;
}

// Scale steps for content of that extent: one step changes its size by half a device pixel.
double stepsFor(double extent) {
    // At least one step, so that dividing by the result stays defined for a tiny extent.
    return std::max(1.0, std::ceil(2 * extent));
}
int stepCount(double scale, double steps) {
    // The sign is dropped, so a mirrored scale shares the upright raster, and the count never
    // falls to 0, which would give a scale of 0.
    return int(std::max(1.0, std::round(std::abs(scale) * steps)));
}
}  // namespace

// An extent of 100 has 200 steps; a scale of 0.5012 rounds from 100.24 to 100 steps and gives 0.5,
// so the raster content is 50 pixels wide instead of 50.12.
double RasterCache::quantise(double scale, double extent) {
    const double steps = stepsFor(extent);
    return stepCount(scale, steps) / steps;
}

bool RasterCache::keyFor(const DisplayObject& object, double scaleX, double scaleY, Key& key) {
    auto identity = object.contentIdentity();
    if (!identity)
        return false;
    const Rect b = object.contentBounds();
    if (b.isEmpty())
        return false;
    // Far too large a scale for a raster: the caller draws the vectors.
    if (std::abs(scaleX) * b.width > kMaxSide || std::abs(scaleY) * b.height > kMaxSide)
        return false;
    key = {identity.get(), stepCount(scaleX, stepsFor(b.width)),
           stepCount(scaleY, stepsFor(b.height))};
    return true;
}

bool RasterCache::plan(const DisplayObject& object, const Key& key, Job& job) {
    const Rect b = object.contentBounds();
    const double qx = key.sx / stepsFor(b.width), qy = key.sy / stepsFor(b.height);
    // One pixel of margin keeps antialiased edges whole.
    const double x0 = std::floor(b.x * qx) - 1, y0 = std::floor(b.y * qy) - 1;
    const int w = int(std::ceil(b.right() * qx) - x0) + 1;
    const int h = int(std::ceil(b.bottom() * qy) - y0) + 1;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return false;
    job = {key,
           object.contentIdentity(),
           object.contentGraphics(),
           &object,
           x0,
           y0,
           qx,
           qy,
           w,
           h,
           Window{0, 0, w, h},
           nullptr};
    return true;
}

RasterCache::Window RasterCache::windowFor(const Job& job, const std::optional<Rect>& visible) {
    if (!visible)
        return {0, 0, job.width, job.height};
    Window part{std::max(0, gridBelow(visible->x * job.qx - job.x0 - kWindowRoom)),
                std::max(0, gridBelow(visible->y * job.qy - job.y0 - kWindowRoom)),
                std::min(job.width, gridAbove(visible->right() * job.qx - job.x0 + kWindowRoom)),
                std::min(job.height, gridAbove(visible->bottom() * job.qy - job.y0 + kWindowRoom))};
    // Nothing of it shows: a pixel does, as a raster cannot be empty.
    auto keepOne = [](int& from, int& to, int size) {
        if (to <= from) {
            from = std::clamp(from, 0, size - 1);
            to = from + 1;
        }
    };
    keepOne(part.x0, part.x1, job.width);
    keepOne(part.y0, part.y1, job.height);
    return orWhole(part, job.width, job.height);
}

RasterCache::Window RasterCache::orWhole(const Window& part, int width, int height) {
    return part.area() * 10 > int64_t(width) * height * 7 ? Window{0, 0, width, height} : part;
}

void RasterCache::widen(Job& job, const Window& more) {
    job.window = orWhole(job.window.united(more), job.width, job.height);
}

RasterCache::Lookup RasterCache::lookUp(const DisplayObject& object, const Key& key,
                                        const std::optional<Rect>& visible, Entry*& kept,
                                        Job& job) {
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        kept = &it->second;
        return kept->whole() || !plan(object, key, job) || serves(*kept, job, visible)
                   ? Lookup::Kept
                   : Lookup::ToDraw;
    }
    if (!plan(object, key, job))
        return Lookup::None;
    job.window = windowFor(job, visible);
    return Lookup::ToDraw;
}

bool RasterCache::serves(const Entry& e, Job& job, const std::optional<Rect>& visible) {
    const Window needed = windowFor(job, visible);
    if (e.window.contains(needed))
        return true;
    // Shown further along: drawn again over both parts, so that two places showing it at once
    // (or a close-up moving to and fro) settle on one raster.
    job.window = e.window;
    widen(job, needed);
    return false;
}

void RasterCache::draw(Job& job) {
    SurfacePtr surface =
        m_pictures.make(CAIRO_FORMAT_ARGB32, job.window.width(), job.window.height());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return;
    {
        ContextPtr cr{cairo_create(surface.get())};
        cairo_translate(cr.get(), -job.x0 - job.window.x0, -job.y0 - job.window.y0);
        cairo_scale(cr.get(), job.qx, job.qy);
        if (job.graphics)
            paintGraphics(cr.get(), *job.graphics, 1.0);
        else
            job.object->paintContent(cr.get(), 1.0);
    }
    cairo_surface_flush(surface.get());
    job.surface = std::move(surface);
}

void RasterCache::drawRows(const Job& job, int top, int rows) {
    cairo_surface_t* whole = job.surface.get();
    const int stride = cairo_image_surface_get_stride(whole);
    unsigned char* data = cairo_image_surface_get_data(whole) + size_t(top) * size_t(stride);
    SurfacePtr piece{cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32,
                                                         job.window.width(), rows, stride)};
    if (cairo_surface_status(piece.get()) != CAIRO_STATUS_SUCCESS)
        return;
    {
        ContextPtr cr{cairo_create(piece.get())};
        cairo_translate(cr.get(), -job.x0 - job.window.x0, -job.y0 - job.window.y0 - top);
        cairo_scale(cr.get(), job.qx, job.qy);
        paintGraphics(cr.get(), *job.graphics, 1.0);
    }
    cairo_surface_flush(piece.get());
}

Raster* RasterCache::insert(Job&& job, bool prepared) {
    if (!job.surface)
        return nullptr;
    const Window& w = job.window;
    const size_t bytes = size_t(w.width()) * size_t(w.height()) * 4;
    Entry e{std::move(job.identity),
            Raster{std::move(job.surface), job.x0 + w.x0, job.y0 + w.y0, job.qx, job.qy, job.width,
                   job.height, m_frame, bytes},
            prepared, w};
    if (auto old = m_entries.find(job.key); old != m_entries.end())
        m_bytes -= old->second.raster.bytes;  // a part drawn again, larger
    m_bytes += bytes;
    return &m_entries.insert_or_assign(job.key, std::move(e)).first->second.raster;
}

const Raster* RasterCache::get(const DisplayObject& object, double scaleX, double scaleY,
                               const std::optional<Rect>& visible) {
    Key key;
    if (!keyFor(object, scaleX, scaleY, key))
        return nullptr;
    Entry* kept = nullptr;
    Job job;
    switch (lookUp(object, key, visible, kept, job)) {
        case Lookup::Kept:
            kept->raster.lastUsed = m_frame;
            if (!std::exchange(kept->prepared, false))
                ++m_hits;
            return &kept->raster;
        case Lookup::None:
            return nullptr;
        case Lookup::ToDraw:
            break;
    }
    ++m_misses;
    draw(job);
    if (!insert(std::move(job), false))
        return nullptr;
    if (m_bytes > m_budget)
        evict();
    auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second.raster;
}

const Raster* RasterCache::find(const DisplayObject& object, double scaleX, double scaleY,
                                const std::optional<Rect>& visible) {
    Key key;
    Entry* kept = nullptr;
    Job job;
    if (!keyFor(object, scaleX, scaleY, key) ||
        lookUp(object, key, visible, kept, job) != Lookup::Kept)
        return nullptr;
    return &kept->raster;
}

std::vector<RasterCache::Job> RasterCache::missing(const std::vector<Want>& wants) {
    std::vector<Job> jobs;
    for (const Want& w : wants) {
        Key key;
        if (!keyFor(*w.object, w.scaleX, w.scaleY, key))
            continue;
        Entry* kept = nullptr;
        Job job;
        const Lookup found = lookUp(*w.object, key, w.visible, kept, job);
        if (found == Lookup::Kept)
            kept->raster.lastUsed = m_frame;  // kept through the evictions below
        if (found != Lookup::ToDraw)
            continue;
        if (auto same =
                std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; });
            same != jobs.end()) {
            widen(*same, job.window);  // shown twice: one raster holds both parts
            continue;
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

void RasterCache::drawTogether(std::vector<Job>& jobs) {
    std::vector<size_t> drawnHere;  // text and other content that draws itself: this thread only
    // Vector drawings are drawn in pieces of whole rows on the workers, each piece through a
    // surface of its own over the raster's memory: a large one (a close-up) is then no longer
    // drawn by one thread while the others wait.
    struct Piece {
        size_t job;
        int top, rows;
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < jobs.size(); ++i) {
        Job& job = jobs[i];
        if (!job.graphics) {
            drawnHere.push_back(i);
            continue;
        }
        const int width = job.window.width(), height = job.window.height();
        job.surface = m_pictures.make(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(job.surface.get()) != CAIRO_STATUS_SUCCESS) {
            job.surface.reset();
            continue;
        }
        const int64_t area = int64_t(width) * height;
        const int count = int(std::clamp<int64_t>(area / kPieceArea, 1, kMostPieces));
        const int rows = (height + count - 1) / count;
        for (int top = 0; top < height; top += rows)
            pieces.push_back({i, top, std::min(rows, height - top)});
    }
    // The largest first, so that no big one is left to start last.
    auto area = [&](const Piece& p) { return int64_t(jobs[p.job].window.width()) * p.rows; };
    std::sort(pieces.begin(), pieces.end(),
              [&](const Piece& a, const Piece& b) { return area(a) > area(b); });
    m_workers.run(
        pieces.size(),
        [&](size_t i) { drawRows(jobs[pieces[i].job], pieces[i].top, pieces[i].rows); },
        [&] {
            for (size_t i : drawnHere)
                draw(jobs[i]);
        });
    for (Job& job : jobs)
        if (job.graphics && job.surface)
            cairo_surface_mark_dirty(job.surface.get());
}

size_t RasterCache::prepare(const std::vector<Want>& wants,
                            std::optional<std::chrono::steady_clock::duration> budget, bool* left) {
    if (left)
        *left = false;
    std::vector<Job> jobs = missing(wants);
    if (jobs.empty())
        return 0;
    const auto start = std::chrono::steady_clock::now();
    // Unbudgeted, all in one batch; else batches of about what the threads draw in a millisecond
    // or two, the largest rasters first.
    const int64_t batchArea = budget ? kPieceArea * (int64_t(m_workers.threads()) + 1)
                                     : std::numeric_limits<int64_t>::max();
    auto area = [](const Job& j) { return j.window.area(); };
    if (budget)
        std::stable_sort(jobs.begin(), jobs.end(),
                         [&](const Job& a, const Job& b) { return area(a) > area(b); });
    size_t done = 0;
    while (done < jobs.size()) {
        if (budget && done > 0 && std::chrono::steady_clock::now() - start >= *budget)
            break;
        std::vector<Job> batch;
        int64_t batchSize = 0;
        while (done < jobs.size() && (batch.empty() || batchSize + area(jobs[done]) <= batchArea)) {
            batchSize += area(jobs[done]);
            batch.push_back(std::move(jobs[done++]));
        }
        drawTogether(batch);
        for (Job& job : batch) {
            ++m_misses;
            insert(std::move(job), true);
        }
    }
    if (left)
        *left = done < jobs.size();
    if (m_bytes > m_budget)
        evict();
    return done;
}

void RasterCache::nextFrame() {
    ++m_frame;
    m_pictures.nextFrame();
    // What the pool keeps fits in what the rasters leave of the budget.
    m_pictures.keepAtMost(m_bytes < m_budget ? m_budget - m_bytes : 0);
}

// Drops the longest unused first, down to three quarters of the budget, so that the next few
// insertions do not evict again at once. The order is ascending, so the first entry of the current
// frame ends the search, and a frame needing more than the budget stays above it.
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
