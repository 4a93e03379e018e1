// Frame cost of the real washing frames with 2,000 bubbles of foam, with the renderer's caches
// on and off in the same run: a sponge-step frame (a finger rubbing, foam piling up) and a
// shower-step frame (the jet on, washing bubbles away along the finger's path).
#include <benchmark/benchmark.h>

#include "CacheCounters.h"

#include <filesystem>
#include <memory>

#include "doubles/GameApplication.h"
#include "library/kit/wash/WashStage.h"
#include "library/kit/wash/WashSymbols.h"
#include "runtime/application/Application.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "steps/GameStep2.h"
#include "steps/GameStep3.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/MusicController.h"
#include "webgame/commonLink/component/Bubble.h"
#include "webgame/gameHelp/ShakeHelp.h"

namespace {

using namespace sudrovan;
using namespace sudrovan::washStage;

constexpr int kBubbles = 2000;

struct WashRig {
    explicit WashRig(bool caching, bool shower) : renderer(app.stage(), 1280, 768) {
        API::reset();
        MusicController::resetInstance();
        CursorManager::resetInstance();
        ShakeHelp::resetInstance();
        defineWashSymbols(library, art);
        app.platform().library = &library;
        DataVo::petNo = 2;
        app.stage().addChild(main);
        add("", library.create("WashBay"), 0, 0);
        add("pet", library.create("WashPet"), PET_X, PET_Y);
        add("blankMC", foam, 0, 0);
        add("aaa", library.create("StartButton"), START_X, START_Y);
        auto tool = library.createAs<rt::Container>(shower ? "Shower" : "Sponge");
        tool->setMouseEnabled(false);
        tool->setMouseChildren(false);
        add(shower ? "shower" : "sponge", tool, START_X, START_Y);
        add("progressBar", library.create("ProgressBar"), BAR_X, BAR_Y);
        add("btnNext", std::make_shared<rt::Container>(), 1160, 660);
        add("skipBtn", std::make_shared<rt::Container>(), 1170, 90);
        topUpFoam();
        if (shower)
            step = std::make_unique<GameStep3>();
        else
            step = std::make_unique<GameStep2>();
        step->play(main);
        const rt::Rect aaa = main->getChildByName("aaa")->getBounds(nullptr);
        app.pointerMove(aaa.x + aaa.width / 2, aaa.y + aaa.height / 2);
        app.pointerDown(aaa.x + aaa.width / 2, aaa.y + aaa.height / 2);
        app.runFrame(app.frameMilliseconds());
        app.pointerUp(aaa.x + aaa.width / 2, aaa.y + aaa.height / 2);
        area = main->getChildByName("pet")->getBounds(nullptr);
        fingerX = area.x + 10;
        fingerY = area.y + 10;
        app.pointerMove(fingerX, fingerY);
        if (shower)
            app.pointerDown(fingerX, fingerY);
        renderer.setCaching(caching);
        for (int i = 0; i < 12; ++i)  // the jet comes fully on; caches warm
            frame();
    }
    ~WashRig() {
        step->dispose();
        MusicController::resetInstance();
        CursorManager::resetInstance();
        ShakeHelp::resetInstance();
        API::reset();
    }
    // The foam a long soaping leaves: bubbles where the finger went over the body, up to 2,000.
    void topUpFoam() {
        auto pet = main->getChildByName("pet");
        auto& random = app.random();
        const rt::Rect body = pet->getBounds(nullptr);
        while (foam->numChildren() < kBubbles) {
            const double x = body.x + random.next() * body.width;
            const double y = body.y + random.next() * body.height;
            if (!pet->hitTestPoint(x, y, true))
                continue;
            auto b = library.createAs<Bubble>("Bubble");
            b->showNum(random.nextInt(1, 5));
            b->setPosition(x, y);
            b->setScale(0.7 + random.next());
            foam->addChild(b);
        }
    }
    void add(const char* name, std::shared_ptr<rt::DisplayObject> o, double x, double y) {
        o->setName(name);
        o->setPosition(x, y);
        main->addChild(o);
    }
    // The finger moves on along its zig-zag, the game runs its frame, the screen is brought up
    // to date.
    void frame() {
        fingerX += 20 * direction;
        if (fingerX > area.right() - 10 || fingerX < area.x + 10) {
            direction = -direction;
            fingerX += 20 * direction;
            fingerY = fingerY + 20 > area.bottom() - 10 ? area.y + 10 : fingerY + 20;
        }
        app.pointerMove(fingerX, fingerY);
        app.runFrame(app.frameMilliseconds());
        renderer.render(app.stage());
    }

    sudrovan::GameApplication app;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    rt::SymbolLibrary library;
    std::shared_ptr<rt::Clip> main = std::make_shared<rt::Clip>();
    std::shared_ptr<rt::Container> foam = std::make_shared<rt::Container>();
    rt::Renderer renderer;
    std::unique_ptr<IGameStep> step;
    rt::Rect area;
    double fingerX = 0, fingerY = 0;
    int direction = 1;
};

void run(benchmark::State& state, bool caching, bool shower) {
    WashRig rig(caching, shower);
    const int64_t hits = rig.renderer.cache().hits(), misses = rig.renderer.cache().misses();
    for (auto _ : state) {
        rig.frame();
        // The shower washes foam away: keep every measured frame washing a full 2,000 bubbles.
        // (The new bubbles are drawn in the next, measured frame: the cached figure pays for them.)
        if (shower) {
            state.PauseTiming();
            rig.topUpFoam();
            state.ResumeTiming();
        }
    }
    state.counters["bubbles"] = rig.foam->numChildren();
    bench::reportCache(state, rig.renderer.cache(), hits, misses);
}

void BM_SpongeFrame(benchmark::State& state) {
    run(state, true, false);
}
void BM_SpongeFrameNoCache(benchmark::State& state) {
    run(state, false, false);
}
void BM_ShowerFrame(benchmark::State& state) {
    run(state, true, true);
}
void BM_ShowerFrameNoCache(benchmark::State& state) {
    run(state, false, true);
}

}  // namespace

BENCHMARK(BM_SpongeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpongeFrameNoCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_ShowerFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShowerFrameNoCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
