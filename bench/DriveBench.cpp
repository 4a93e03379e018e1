// Frame cost of the drive through town, the one screen where almost everything moves every
// frame (six parallax layers, the rolling vehicle, its flashing lights), with the renderer's
// caches on and off in the same run. Measured while cruising, before the town slows down.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "doubles/GameApplication.h"
#include "library/drive/DriveSymbol.h"
#include "library/sounds/GameSounds.h"
#include "runtime/application/Application.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "scenes/DriveClip.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/MusicController.h"

namespace {

using namespace sudrovan;

constexpr int kCruiseFrom = 30;    // the vehicle has rolled in
constexpr int kCruiseUntil = 110;  // the town has not begun to slow down

struct DriveRig {
    explicit DriveRig(bool caching) : renderer(app.stage(), 1280, 768) {
        API::reset();
        MusicController::resetInstance();
        registerGameSounds(sounds);
        app.platform().sounds = &sounds;
        app.platform().mixer = &mixer;
        defineDrive(library, art);
        DataVo::petNo = 4;
        app.stage().addChild(main);
        renderer.setCaching(caching);
        restart();
    }
    ~DriveRig() {
        // The scene stops its hum as it leaves the stage: let it while the mixer is still there.
        app.stage().removeChild(*main);
        MusicController::resetInstance();
        API::reset();
    }
    // A fresh drive, run to the start of the cruise; the first frames warm the caches.
    void restart() {
        if (scene)
            main->removeChild(*scene);
        scene = library.createAs<DriveClip>("Drive");
        main->addChild(scene);
        app.runPendingScripts();
        while (scene->currentFrame() < kCruiseFrom)
            frame();
    }
    void frame() {
        app.runFrame(app.frameMilliseconds());
        renderer.render(app.stage());
    }

    sudrovan::GameApplication app;
    rt::SoundLibrary sounds;
    rt::HeadlessMixer mixer{sounds};
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    rt::SymbolLibrary library;
    std::shared_ptr<rt::Container> main = std::make_shared<rt::Container>();
    std::shared_ptr<DriveClip> scene;
    rt::Renderer renderer;
};

void run(benchmark::State& state, bool caching) {
    DriveRig rig(caching);
    for (auto _ : state) {
        rig.frame();
        if (rig.scene->currentFrame() >= kCruiseUntil) {
            state.PauseTiming();
            rig.restart();
            state.ResumeTiming();
        }
    }
}

void BM_DriveFrame(benchmark::State& state) {
    run(state, true);
}
void BM_DriveFrameNoCache(benchmark::State& state) {
    run(state, false);
}

}  // namespace

BENCHMARK(BM_DriveFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DriveFrameNoCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
