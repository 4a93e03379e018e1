// Frame cost of the foam scene at 1280 × 768: adding a bubble (and dropping the oldest), fading
// fifty bubbles, a frame with no change, and the add-a-bubble frame with every cache off.
#include <benchmark/benchmark.h>

#include "CacheCounters.h"
#include "FoamScene.h"
#include "runtime/render/Renderer.h"

namespace {

constexpr double kFrameMs = 1000 / 24.0;
constexpr int kBubbles = 2000;

// Scene plus a renderer that has already painted the first frame (caches warm).
struct Rig {
    explicit Rig(bool caching) : renderer(scene.stage(), 1280, 768) {
        renderer.setCaching(caching);
        frame();
        hitsBefore = renderer.cache().hits();
        missesBefore = renderer.cache().misses();
    }
    // One realistic frame: the frame loop, then bringing the back buffer up to date.
    double frame() {
        scene.app().runFrame(kFrameMs);
        double pixels = 0;
        for (const auto& r : renderer.render(scene.stage()))
            pixels += double(r.width) * r.height;
        return pixels;
    }
    bench::FoamScene scene{kBubbles};
    rt::Renderer renderer;
    int64_t hitsBefore = 0, missesBefore = 0;
};

void report(benchmark::State& state, Rig& rig, double pixels) {
    state.counters["bubbles"] = rig.scene.bubbleCount();
    bench::reportCache(state, rig.renderer.cache(), rig.hitsBefore, rig.missesBefore);
    state.counters["repaintedPx"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}

void BM_FoamAddBubble(benchmark::State& state) {
    Rig rig(true);
    double pixels = 0;
    for (auto _ : state) {
        rig.scene.removeOldestBubble();
        rig.scene.addBubble();
        pixels += rig.frame();
    }
    report(state, rig, pixels);
}

void BM_FoamFadeBubbles(benchmark::State& state) {
    Rig rig(true);
    double pixels = 0;
    for (auto _ : state) {
        rig.scene.fadeBubbles(50);
        pixels += rig.frame();
    }
    report(state, rig, pixels);
}

void BM_FoamUnchanged(benchmark::State& state) {
    Rig rig(true);
    double pixels = 0;
    for (auto _ : state)
        pixels += rig.frame();
    report(state, rig, pixels);
}

void BM_FoamNaive(benchmark::State& state) {
    Rig rig(false);
    state.counters["backgroundPaths"] = double(rig.scene.backgroundPaths());
    double pixels = 0;
    for (auto _ : state) {
        rig.scene.removeOldestBubble();
        rig.scene.addBubble();
        pixels += rig.frame();
    }
    report(state, rig, pixels);
}

}  // namespace

BENCHMARK(BM_FoamAddBubble)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FoamFadeBubbles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FoamUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FoamNaive)->Unit(benchmark::kMillisecond)->UseRealTime();
