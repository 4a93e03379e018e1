#pragma once
// The whole game as the program builds it (library, root, a headless mixer over silent music),
// with a renderer drawing every frame at 1280 × 768 as the window would. Shared by the screen
// benchmarks.
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameMain.h"
#include "doubles/GameApplication.h"
#include "library/game/GameLibrary.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "webgame/API.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/ShakeHelp.h"

namespace bench {

class GameRig {
  public:
    GameRig() {
        sudrovan::API::reset();
        sudrovan::MusicController::resetInstance();
        sudrovan::CursorManager::resetInstance();
        sudrovan::ShakeHelp::resetInstance();
        sounds.add("BgMusic", std::vector<int16_t>(44100 * 2, 0));
        mixer = std::make_unique<rt::HeadlessMixer>(sounds);
        app.platform().mixer = mixer.get();
        app.platform().sounds = &sounds;
        app.platform().library = &library;
        app.platform().headless = true;
        sudrovan::defineGameSymbols(library, art);
        root = library.createAs<sudrovan::GameMain>("GameMain");
        app.stage().addChild(root);
        app.runPendingScripts();
        app.setSpareTimeWork([this] { return library.warmUpNext(); });
    }
    ~GameRig() {
        app.stage().removeChildren();
        root.reset();
        sudrovan::ShakeHelp::resetInstance();
        sudrovan::CursorManager::resetInstance();
        sudrovan::MusicController::resetInstance();
        sudrovan::API::reset();
    }
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    // One frame of the game and of drawing, then the work a window does in the time left over;
    // the repainted pixels.
    double frame() {
        const double pixels = draw();
        spare();
        return pixels;
    }
    // What the window does after its present when the frame left time over.
    void spare() {
        if (!renderer.prepareHidden(app.stage()))
            app.useSpareTime();
    }
    // The frame alone, as the window times it.
    double draw() {
        app.runFrame(app.frameMilliseconds());
        double pixels = 0;
        for (const auto& r : renderer.render(app.stage()))
            pixels += double(r.width) * r.height;
        return pixels;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // From the preloader to the home screen with its intro played.
    void toHome() {
        frames(24 * 5 + 2);
        frames(24 * 4);
    }
    // The next step, as the next or skip button asks for it.
    void next() { sudrovan::API::eventListener().send(sudrovan::GameType::NEXT_GAME); }
    int step() const { return root->currentStep(); }

    sudrovan::GameApplication app;
    rt::SoundLibrary sounds;
    std::unique_ptr<rt::HeadlessMixer> mixer;
    rt::SymbolLibrary library;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    std::shared_ptr<sudrovan::GameMain> root;
    rt::Renderer renderer{app.stage(), 1280, 768};
};

// Resident memory of this process in MB.
double residentMB();

}  // namespace bench
