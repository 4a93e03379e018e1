#pragma once
// The raster cache's budget, fill and hit rate as benchmark counters, so every render benchmark
// shows what its frames asked of the cache.
#include <benchmark/benchmark.h>

#include "runtime/render/RasterCache.h"

namespace bench {

// Hits and misses counted from `hitsBefore` / `missesBefore` (the cache's counts when timing
// began), so that warming up does not flatter the rate.
inline void reportCache(benchmark::State& state, const rt::RasterCache& cache, int64_t hitsBefore,
                        int64_t missesBefore) {
    const double hits = double(cache.hits() - hitsBefore);
    const double lookups = hits + double(cache.misses() - missesBefore);
    state.counters["cacheMB"] = double(cache.bytes()) / (1 << 20);
    state.counters["budgetMB"] = double(cache.budget()) / (1 << 20);
    state.counters["hit%"] = lookups > 0 ? 100 * hits / lookups : 100;
}

}  // namespace bench
