// The game's own screens drawn headless as the window draws them: the preloader's first frame
// (start-up), a frame of the home screen at rest, the heaviest frame of a screen change, and the
// memory of a long play. In the window, bench/window/run.py measures the same with presenting.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "CacheCounters.h"
#include "GameRig.h"
#include "runtime/platform/MemoryTuning.h"

namespace bench {

double residentMB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f)
        return 0;
    long size = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return read == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20) : 0;
}

}  // namespace bench

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_PreloaderFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<bench::GameRig>();
        state.ResumeTiming();
        const auto start = Clock::now();
        rig->frame();
        state.SetIterationTime(msSince(start) / 1000);
        state.PauseTiming();
        rig.reset();
        state.ResumeTiming();
    }
}

void BM_HomeIdleFrame(benchmark::State& state) {
    bench::GameRig rig;
    rig.toHome();
    const int64_t hits = rig.renderer.cache().hits(), misses = rig.renderer.cache().misses();
    double pixels = 0;
    for (auto _ : state)
        pixels += rig.frame();
    state.counters["repaintedPx"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
    bench::reportCache(state, rig.renderer.cache(), hits, misses);
}

// The home screen's play button: the white-out and the vehicle screen built and drawn under it.
// The time is that of the heaviest frame of the two seconds after the press.
void BM_ScreenChangeHeaviestFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::GameRig rig;
        rig.toHome();
        state.ResumeTiming();
        double heaviest = 0;
        rig.next();
        for (int i = 0; i < 48; ++i) {
            const auto start = Clock::now();
            rig.frame();
            heaviest = std::max(heaviest, msSince(start));
        }
        state.SetIterationTime(heaviest / 1000);
    }
}

// The frames of the white-outs of step after step, from the home screen on: the new screen, drawn
// ahead under the cover, shown through it as it fades. The time is one such frame's, drawing and
// the work after it, from the fourth frame of a change on (before that the cover is whole).
void BM_WhiteOutFrame(benchmark::State& state) {
    bench::GameRig rig;
    rig.toHome();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame == 0) {
            rig.next();
            rig.frames(3);
        }
        state.ResumeTiming();
        rig.frame();
        frame = (frame + 1) % 30;
        if (frame == 0) {
            state.PauseTiming();
            rig.frames(20);
            state.ResumeTiming();
        }
    }
}

// Two whole cycles through every step, a step every 40 frames as the window's cycles scenario
// plays them: the heaviest frame anywhere, with the step it fell in and its frame in that step.
// Frame 0 is the one that changes step, with the change itself, as in the window, where the
// press that asks for it is handled in the frame. `aheadMs` is the most drawing done ahead in one
// frame's spare time, after it.
void BM_CyclesHeaviestFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::GameRig rig;
        rig.art.readAhead();  // as the program does
        rig.toHome();
        state.ResumeTiming();
        double heaviest = 0, ahead = 0;
        int where = 0, when = 0;
        for (int cycle = 0; cycle < 2; ++cycle)
            for (int step = 0; step < 15; ++step)
                for (int i = 0; i < 40; ++i) {
                    const auto start = Clock::now();
                    if (i == 0)
                        rig.next();
                    rig.draw();
                    if (const double ms = msSince(start); ms > heaviest) {
                        heaviest = ms;
                        where = rig.step();
                        when = i;
                    }
                    const auto spare = Clock::now();
                    rig.spare();
                    ahead = std::max(ahead, msSince(spare));
                }
        state.SetIterationTime(heaviest / 1000);
        state.counters["aheadMs"] = ahead;
        state.counters["step"] = where;
        state.counters["frameInStep"] = when;
    }
}

// Twenty whole cycles through every step, a step every 40 frames, drawing every frame: the
// resident memory after the first cycle and after the last should be the same.
void BM_PlayCyclesMemory(benchmark::State& state) {
    rt::keepLargeBuffersOutOfTheHeap();  // as the program does
    for (auto _ : state) {
        bench::GameRig rig;
        rig.toHome();
        const int64_t hits = rig.renderer.cache().hits(), misses = rig.renderer.cache().misses();
        double afterFirst = 0;
        for (int cycle = 0; cycle < 20; ++cycle) {
            for (int step = 0; step < 15; ++step) {
                rig.next();
                rig.frames(40);
            }
            if (cycle == 0)
                afterFirst = bench::residentMB();
        }
        state.counters["rssFirstMB"] = afterFirst;
        state.counters["rssLastMB"] = bench::residentMB();
        bench::reportCache(state, rig.renderer.cache(), hits, misses);
    }
}

}  // namespace

BENCHMARK(BM_PreloaderFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_HomeIdleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScreenChangeHeaviestFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_WhiteOutFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CyclesHeaviestFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PlayCyclesMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
