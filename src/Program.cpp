#include "Program.h"

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/GameMain.h"
#include "app/GameStateProbe.h"
#include "app/InterstitialNet.h"
#include "app/PrivacyPolicy.h"
#include "app/PromoService.h"
#include "library/game/GameLibrary.h"
#include "library/sounds/GameSounds.h"
#include "runtime/application/Application.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SdlMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/net/WebClient.h"
#include "runtime/platform/ExecutablePath.h"
#include "runtime/platform/headless/AppHarness.h"
#include "runtime/platform/headless/Script.h"
#include "runtime/platform/sdl/SdlWindow.h"
#include "runtime/services/AdNetwork.h"
#include "runtime/services/DeviceCapabilities.h"
#include "runtime/services/DeviceInfo.h"
#include "runtime/services/Extensions.h"
#include "runtime/services/RatingExtension.h"
#include "runtime/services/SaveDialog.h"
#include "runtime/services/SecondAdNetwork.h"
#include "runtime/services/SimulatedAdNetwork.h"
#include "runtime/services/SimulatedRatingExtension.h"
#include "runtime/services/SimulatedSecondAdNetwork.h"
#include "runtime/services/UrlOpener.h"
#include "runtime/storage/PrivateFiles.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

namespace {

std::filesystem::path resolveDataDir(const rt::Options& o) {
    if (o.dataDir)
        return *o.dataDir;
    if (char* pref = SDL_GetPrefPath("Sudrovan", "Sudrovan")) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::temp_directory_path() / "sudrovan";
}

// The services of one run, alive as long as the application.
struct Services {
    rt::SoundLibrary sounds;
    std::unique_ptr<rt::Mixer> mixer;
    rt::SymbolLibrary library;
    std::unique_ptr<rt::ArtFiles> art;
    std::unique_ptr<rt::PrivateFiles> files;
    std::unique_ptr<rt::WebClient> web;
    std::unique_ptr<rt::SaveDialog> saveDialog;
    std::unique_ptr<rt::UrlOpener> urls;
    std::unique_ptr<rt::DeviceInfo> device;
    // The native extensions: "unsupported" on the desktop, simulated on request.
    std::unique_ptr<rt::AdNetwork> ads;
    std::unique_ptr<rt::SecondAdNetwork> secondAds;
    std::unique_ptr<rt::RatingExtension> rating;
    std::unique_ptr<rt::DeviceCapabilities> capabilities;
    std::unique_ptr<PromoService> promotion;
    rt::Extensions extensions;
};

void attachProbe(rt::AppHarness& harness, const std::shared_ptr<rt::DisplayObject>& root,
                 std::unique_ptr<GameStateProbe>& probe) {
    harness.setRoot(root);
    probe = std::make_unique<GameStateProbe>(std::dynamic_pointer_cast<GameMain>(root));
    harness.setProbe(probe.get());
}

// The simulated second network's launcher stands for the game screen that shows its pages: the
// root is told an advert is in front first, so that the trip it may cause raises no resume screen.
void askSecondNetworkThroughRoot(rt::SimulatedSecondAdNetwork& net, std::weak_ptr<GameMain> root) {
    net.onPageRequested([root](rt::SimulatedSecondAdNetwork::Page page) {
        auto r = root.lock();
        if (!r)
            return;
        r->interstitialShowing = true;
        if (!r->interstitialNet)
            return;
        if (page == rt::SimulatedSecondAdNetwork::Page::Interstitial)
            r->interstitialNet->showInterstitial();
        else
            r->interstitialNet->showMoreApps();
    });
}

int runHeadless(rt::Application& app, const rt::Options& options,
                const std::filesystem::path& dataDir,
                const std::shared_ptr<rt::DisplayObject>& root, const bool& exitRequested) {
    const double frameMs = app.frameMilliseconds();
    auto frame = [&] { app.runFrame(frameMs); };
    if (options.script) {
        rt::AppHarness harness(app, dataDir, frame);
        std::unique_ptr<GameStateProbe> probe;
        attachProbe(harness, root, probe);
        return rt::runScriptFile(*options.script, harness, std::cout, options.scriptValues);
    }
    // Without a script: the preloader and one second of the home screen, unless told otherwise.
    const long frames = options.frames.value_or(24 * 7);
    for (long i = 0; i < frames && !exitRequested; ++i)
        frame();
    return 0;
}

int runWindowed(rt::Application& app, const rt::Options& options,
                const std::filesystem::path& dataDir,
                const std::shared_ptr<rt::DisplayObject>& root, const bool& exitRequested) {
    rt::SdlWindowOptions windowOptions;
    windowOptions.fullScreen = options.fullscreen;
    std::string error;
    auto window = rt::SdlWindow::open(windowOptions, error);
    if (!window) {
        std::cerr << "sudrovan: cannot open a window: " << error << "\n";
        return 1;
    }
    app.platform().exitApplication = [w = window.get()] { w->requestExit(); };
    if (exitRequested)
        window->requestExit();
    if (options.script) {
        // The same script in a real window: each script frame is one paced frame of game time.
        const double frameMs = app.frameMilliseconds();
        rt::AppHarness harness(app, dataDir, [&] {
            window->step(app, frameMs);
            window->waitForNextFrame();
        });
        std::unique_ptr<GameStateProbe> probe;
        attachProbe(harness, root, probe);
        return rt::runScriptFile(*options.script, harness, std::cout, options.scriptValues);
    }
    window->run(app);
    return 0;
}

// The art installed beside the program (bin/../share/sudrovan/assets), or unpacked with it.
std::filesystem::path assetDir() {
    const std::filesystem::path exe = rt::executableDir();
    const std::filesystem::path found =
        rt::firstFolder({exe / ".." / "share" / "sudrovan" / "assets", exe / "assets"});
    if (found.empty()) {
        rt::trace("assets: none found beside " + exe.string() +
                  " (looked in ../share/sudrovan/assets and assets); the screens will be empty");
        return exe / ".." / "share" / "sudrovan" / "assets";
    }
    return std::filesystem::weakly_canonical(found);
}

}  // namespace

int runProgram(const rt::Options& options) {
    const auto dataDir = resolveDataDir(options);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
        rt::trace("data dir " + dataDir.string() + ": " + ec.message());

    const uint64_t seed = options.seedGiven ? options.seed : uint64_t(SDL_GetPerformanceCounter());
    rt::Application app(1280, 768, 24, seed);
    Services s;
    registerGameSounds(s.sounds);
    if (options.headless)
        s.mixer = std::make_unique<rt::HeadlessMixer>(s.sounds);
    else
        s.mixer = std::make_unique<rt::SdlMixer>(s.sounds);
    const std::filesystem::path assets = assetDir();
    s.art = std::make_unique<rt::ArtFiles>(assets / "art");
    s.files = std::make_unique<rt::PrivateFiles>(dataDir);
    s.web = std::make_unique<rt::WebClient>(app.mainQueue());
    s.saveDialog =
        std::make_unique<rt::SaveDialog>(rt::SaveDialog::chooseMode(options.headless), dataDir);
    s.urls = std::make_unique<rt::UrlOpener>(options.headless ? rt::UrlOpener::Mode::Record
                                                              : rt::UrlOpener::Mode::Launch);
    s.device = std::make_unique<rt::DeviceInfo>();
    if (options.manufacturer)
        s.device->setManufacturer(*options.manufacturer);
    if (options.simulateServices) {
        s.ads = std::make_unique<rt::SimulatedAdNetwork>(app.stage());
        s.rating = std::make_unique<rt::SimulatedRatingExtension>(app.stage());
        s.secondAds = std::make_unique<rt::SimulatedSecondAdNetwork>(app.stage());
    } else {
        s.ads = std::make_unique<rt::UnsupportedAdNetwork>();
        s.rating = std::make_unique<rt::UnsupportedRatingExtension>();
        s.secondAds = std::make_unique<rt::UnsupportedSecondAdNetwork>();
    }
    s.capabilities = std::make_unique<rt::UnsupportedDeviceCapabilities>();
    s.promotion = std::make_unique<PromoService>(
        app.stage(), loadPromoGames(assets / "art/appshell/moregames.xml"));
    s.extensions = {s.ads.get(), s.secondAds.get(), s.rating.get(), s.capabilities.get(),
                    s.promotion.get()};
    rt::Extensions::Scope extensionsInstalled(s.extensions);

    bool exitRequested = false;
    rt::Platform& p = app.platform();
    p.library = &s.library;
    p.mixer = s.mixer.get();
    p.sounds = &s.sounds;
    p.files = s.files.get();
    p.web = s.web.get();
    p.saveDialog = s.saveDialog.get();
    p.urls = s.urls.get();
    p.device = s.device.get();
    p.dataDir = dataDir;
    p.headless = options.headless;
    p.exitApplication = [&exitRequested] { exitRequested = true; };

    if (!options.privacyUrl.empty())
        PrivacyPolicy::setTextUrl(options.privacyUrl);
    defineGameSymbols(s.library, *s.art);
    auto root = s.library.create("GameMain");
    if (!root)
        return 1;
    if (auto* net2 = dynamic_cast<rt::SimulatedSecondAdNetwork*>(s.secondAds.get()))
        askSecondNetworkThroughRoot(*net2, std::dynamic_pointer_cast<GameMain>(root));
    app.stage().addChild(root);
    app.runPendingScripts();

    const int code = options.headless ? runHeadless(app, options, dataDir, root, exitRequested)
                                      : runWindowed(app, options, dataDir, root, exitRequested);
    PrivacyPolicy::resetINS();
    app.stage().removeChildren();
    return code;
}

}  // namespace sudrovan
