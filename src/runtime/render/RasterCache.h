#pragma once
// Rasters of drawn content, one per content identity and (quantised) device scale, so that many
// objects sharing a look (foam bubbles) cost one small blit each. Scales are quantised so that the
// raster's size is within a quarter pixel of the exact one: it can stand in for the vector drawing
// unscaled. Evicts the least recently used rasters above a memory budget. Owned by the renderer.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/core/Geometry.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/PictureMemory.h"
#include "runtime/render/RasterWorkers.h"

namespace rt {

class DisplayObject;
struct GraphicsData;

struct Raster {
    SurfacePtr surface;
    double originX = 0, originY = 0;  // local position of pixel (0,0) times scale
    double scaleX = 1, scaleY = 1;    // the scale it was drawn at
    // The size of the raster of all the content; the surface may hold only a part of it.
    int fullWidth = 0, fullHeight = 0;
    int64_t lastUsed = 0;
    size_t bytes = 0;
    // A large rectangle of the surface's pixels, all opaque: those are copied, not blended. Found
    // by the first painting that could copy them, then kept.
    struct Area {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int64_t size() const { return int64_t(x1 - x0) * (y1 - y0); }
    };
    mutable std::optional<Area> opaqueArea = std::nullopt;
};

class RasterCache {
  public:
    // The default holds what one busy screen of about a million stage pixels shows, with room to
    // spare (a busy home screen keeps hitting 99 % of its lookups in it), so that a screen's
    // rasters stay while it is shown and those of screens left behind make way for the next.
    static constexpr size_t kDefaultBudget = 24u << 20;

    explicit RasterCache(size_t budgetBytes = kDefaultBudget,
                         unsigned threads = RasterWorkers::defaultThreads())
        : m_budget(budgetBytes), m_workers(threads) {}

    // The raster of `object`'s content at a device scale; drawn when missing. Null when the
    // content cannot be cached (empty, or too large at this scale). `visible`, in the content's
    // local units, is the part that can show (the target's area): content reaching far past it
    // (a close-up) may get a raster of that part only, with some room around it.
    const Raster* get(const DisplayObject& object, double scaleX, double scaleY,
                      const std::optional<Rect>& visible = std::nullopt);

    // The raster `get` would give, when it is kept already; drawn, counted or marked used it is
    // not.
    const Raster* find(const DisplayObject& object, double scaleX, double scaleY,
                       const std::optional<Rect>& visible = std::nullopt);

    // A raster a frame is about to ask for.
    struct Want {
        const DisplayObject* object;
        double scaleX, scaleY;
        std::optional<Rect> visible = std::nullopt;
    };
    // Draws the missing ones among `wants` now, vector drawings several at once, so that the
    // frame's `get` calls find them. Counted as misses here and not as hits there. Answers how
    // many it drew. With a `budget`, it draws them in batches of a few milliseconds, the largest
    // first, and starts no batch once the budget is spent; `left` then tells whether some are
    // still missing (a later call draws them).
    size_t prepare(const std::vector<Want>& wants,
                   std::optional<std::chrono::steady_clock::duration> budget = std::nullopt,
                   bool* left = nullptr);
    void nextFrame();
    // Where the renderer's large pictures get their memory, the rasters' included.
    PictureMemory& pictures() { return m_pictures; }
    const PictureMemory& pictures() const { return m_pictures; }
    void clear() {
        m_entries.clear();
        m_bytes = 0;
    }
    size_t size() const { return m_entries.size(); }
    size_t bytes() const { return m_bytes; }
    size_t budget() const { return m_budget; }
    // Lookups since the cache was made that found a raster, and those that had to draw one.
    int64_t hits() const { return m_hits; }
    int64_t misses() const { return m_misses; }

    // The scale a raster is drawn at for content `extent` local units wide at `scale`: a whole
    // number of half device pixels across the extent.
    static double quantise(double scale, double extent);

  private:
    struct Key {
        const void* identity;
        int sx, sy;  // scale in steps of quantise()
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<const void*>()(k.identity);
            h ^= size_t(k.sx) * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h ^= size_t(k.sy) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
            return h;
        }
    };
    // A part of a content's whole raster, in its pixels.
    struct Window {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int width() const { return x1 - x0; }
        int height() const { return y1 - y0; }
        bool isWhole(int fullWidth, int fullHeight) const {
            return x0 == 0 && y0 == 0 && x1 == fullWidth && y1 == fullHeight;
        }
        bool contains(const Window& w) const {
            return w.x0 >= x0 && w.y0 >= y0 && w.x1 <= x1 && w.y1 <= y1;
        }
        Window united(const Window& w) const {
            return {std::min(x0, w.x0), std::min(y0, w.y0), std::max(x1, w.x1), std::max(y1, w.y1)};
        }
        int64_t area() const { return int64_t(width()) * height(); }
    };
    struct Entry {
        std::shared_ptr<const void> owner;  // keeps the identity from being reused
        Raster raster;
        bool prepared = false;  // drawn by prepare() for a get() still to come
        Window window;          // the part of the whole raster it holds
        bool whole() const { return window.isWhole(raster.fullWidth, raster.fullHeight); }
    };
    // A missing raster, planned on the owning thread and drawn on any.
    struct Job {
        Key key;
        std::shared_ptr<const void> identity;
        std::shared_ptr<const GraphicsData> graphics;  // null: drawn by the object itself
        const DisplayObject* object;
        double x0, y0, qx, qy;  // of the whole raster
        int width, height;      // of the whole raster
        Window window;          // the part drawn; the whole raster unless narrowed
        SurfacePtr surface;
        bool whole() const { return window.isWhole(width, height); }
    };
    // Where `object`'s raster at this scale is kept; false when it cannot have one.
    static bool keyFor(const DisplayObject& object, double scaleX, double scaleY, Key& key);
    static bool plan(const DisplayObject& object, const Key& key, Job& job);
    // How a lookup ends: a kept raster serves, a job is planned to draw it (again, over more of
    // it), or the content can have none.
    enum class Lookup { Kept, ToDraw, None };
    Lookup lookUp(const DisplayObject& object, const Key& key, const std::optional<Rect>& visible,
                  Entry*& kept, Job& job);
    // The part of `job`'s whole raster that content visible in `visible` needs; the whole of it
    // when that saves little.
    static Window windowFor(const Job& job, const std::optional<Rect>& visible);
    // `part`, or the whole raster when `part` holds most of it anyway: the whole then serves
    // wherever the content moves.
    static Window orWhole(const Window& part, int width, int height);
    // Whether a kept raster serves, or `job` is to draw it (again, over more of it).
    static bool serves(const Entry& e, Job& job, const std::optional<Rect>& visible);
    // Makes `job` draw `more` of its whole raster too.
    static void widen(Job& job, const Window& more);
    void draw(Job& job);
    // The missing rasters among `wants`, planned (one job per raster, parts shown twice united).
    std::vector<Job> missing(const std::vector<Want>& wants);
    // Draws `jobs` together: vector drawings in pieces on the workers, the rest on this thread.
    void drawTogether(std::vector<Job>& jobs);
    // Rows [top, top + rows) of a vector job's raster, whose surface is made already; safe on
    // several threads at once for different rows.
    static void drawRows(const Job& job, int top, int rows);
    Raster* insert(Job&& job, bool prepared);
    void evict();

    std::unordered_map<Key, Entry, KeyHash> m_entries;
    size_t m_budget;
    size_t m_bytes = 0;
    int64_t m_frame = 0;
    int64_t m_hits = 0, m_misses = 0;
    PictureMemory m_pictures;
    RasterWorkers m_workers;
};

}  // namespace rt
