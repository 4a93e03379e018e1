// The pointer's search over the real home screen at rest: one look for the object under a point
// after a frame of the game moved things (what every frame with a resting pointer does), many
// looks over an unchanged screen, and the survey of every press target that the scripts' target
// checks run between frames.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameRig.h"
#include "runtime/display/PressAreas.h"

namespace {

// Points over the whole stage, 40 px apart: on the buttons, the vehicles, the bubbles, the sky.
std::vector<rt::Point> stageGrid() {
    std::vector<rt::Point> points;
    for (double y = 20; y < 768; y += 40)
        for (double x = 20; x < 1280; x += 40)
            points.push_back({x, y});
    return points;
}

void BM_HomePointerAfterFrame(benchmark::State& state) {
    bench::GameRig rig;
    rig.toHome();
    const rt::Point onPlay{640, 410};
    for (auto _ : state) {
        state.PauseTiming();
        rig.app.runFrame(rig.app.frameMilliseconds());
        state.ResumeTiming();
        benchmark::DoNotOptimize(rig.app.stage().hitTarget(onPlay));
    }
}

void BM_HomePointerStillScreen(benchmark::State& state) {
    bench::GameRig rig;
    rig.toHome();
    const auto points = stageGrid();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rig.app.stage().hitTarget(points[i]));
        i = (i + 1) % points.size();
    }
}

void BM_HomePressTargetSurvey(benchmark::State& state) {
    bench::GameRig rig;
    rig.toHome();
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::surveyPressAreas(rig.app.stage(), 4));
}

}  // namespace

BENCHMARK(BM_HomePointerAfterFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomePointerStillScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomePressTargetSurvey)->Unit(benchmark::kMillisecond);
