#include "Program.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "RunServices.h"
#include "app/GameMain.h"
#include "app/GameStage.h"
#include "app/GameStateProbe.h"
#include "app/InterstitialNet.h"
#include "app/PrivacyPolicy.h"
#include "app/PromoService.h"
#include "library/game/GameLibrary.h"
#include "library/sounds/GameSounds.h"
#include "runtime/application/Application.h"
#include "runtime/application/Host.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SdlMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/audio/WatchedMixer.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/net/WebClient.h"
#include "runtime/platform/ExecutablePath.h"
#include "runtime/platform/FeedbackLog.h"
#include "runtime/platform/FontWarmUp.h"
#include "runtime/platform/MemoryTuning.h"
#include "webgame/common/ShareObjectManager.h"
#include "webgame/type/SaveType.h"
#if defined(__EMSCRIPTEN__)
#include "runtime/platform/browser/BrowserHost.h"
#include "runtime/platform/browser/BrowserInspector.h"
#endif
#include "runtime/platform/browser/TimedHost.h"
#include "runtime/platform/headless/AppHarness.h"
#include "runtime/platform/headless/Script.h"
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
#include "runtime/storage/KeyValueStore.h"
#include "runtime/storage/PreferencePath.h"
#include "runtime/storage/PrivateFiles.h"
#include "runtime/time/ClockSeed.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

namespace {

// The folder given, else the per-user one, else a private folder for this run alone; none when
// not even that can be made (the reason in `error`).
std::optional<std::filesystem::path> resolveDataDir(const Options& o, std::string& error) {
    if (o.dataDir)
        return *o.dataDir;
    if (auto pref = rt::preferencePath("Sudrovan", "Sudrovan"))
        return *pref;
    auto own = rt::makePrivateTemporaryFolder("sudrovan", error);
    if (own)
        rt::trace("data dir: no per-user folder (is HOME set?); this run keeps its data in " +
                  own->string() + ", which the next run will not find");
    return own;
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

// The simulated second network's more-apps knob asks the way a game screen would: the root is told
// an advert is in front first, so that the trip it may cause raises no resume screen.
void askSecondNetworkThroughRoot(rt::SimulatedSecondAdNetwork& net, std::weak_ptr<GameMain> root) {
    net.onMoreAppsRequested([root] {
        auto r = root.lock();
        if (!r)
            return;
        r->interstitialShowing = true;
        if (r->interstitialNet)
            r->interstitialNet->showMoreApps();
    });
}

// How the stage fills the window: the command line's choice, else the one kept in the store.
rt::FitMode fitMode(const Options& options, const std::filesystem::path& dataDir) {
    if (options.fit)
        return *options.fit;
    // Read before the game opens its store: the window opens first.
    rt::KeyValueStore store(dataDir, ShareObjectManager::GAME_NAME);
    if (auto kept = store.get(SaveType::FIT))
        if (const auto* word = std::get_if<std::string>(&*kept))
            if (auto mode = rt::fitModeNamed(*word))
                return *mode;
    return rt::FitMode::Exact;
}

// The window or the headless host plays the game, on its own or frame by frame under a script.
int play(rt::Host& host, rt::Application& app, const Options& options,
         const std::filesystem::path& dataDir, const std::shared_ptr<rt::DisplayObject>& root) {
    if (!options.script) {
#if defined(__EMSCRIPTEN__)
        // The page's driver may ask where things are, to play by real input. The browser's run
        // never returns: both stay as long as the page.
        rt::AppHarness inspected(app, dataDir, [] {});
        std::unique_ptr<GameStateProbe> probe;
        attachProbe(inspected, root, probe);
        rt::browser::inspectWith(&inspected);
#endif
        host.run(app);
        return 0;
    }
    rt::AppHarness harness(app, dataDir, [&] { host.stepFrame(app); });
    if (options.windowSize)
        harness.setDevice(fitMode(options, dataDir), options.windowSize->first,
                          options.windowSize->second);
    // The game's own ending (the leave dialog's "yes") ends the script too.
    app.platform().exitApplication = [&host, &harness] {
        host.requestExit();
        harness.endGame();
    };
    std::unique_ptr<GameStateProbe> probe;
    attachProbe(harness, root, probe);
    const int code = rt::runScriptFile(*options.script, harness, std::cout, options.scriptValues);
    app.platform().exitApplication = [&host] { host.requestExit(); };
    return code;
}

rt::WindowSettings windowSettings(const Options& options) {
    // The window benchmark asks for a per-frame log through the environment.
    const char* stats = std::getenv("SUDROVAN_FRAME_STATS");
    return {.title = kGameTitle,
            .width = int(kStageWidth),
            .height = int(kStageHeight),
            .fullScreen = options.fullscreen,
            .frameStatsFile = stats ? stats : ""};
}

#if defined(__EMSCRIPTEN__)
// The page's canvas, or the headless host for a script played in the page.
std::unique_ptr<rt::Host> makeHost(const Options& options, rt::Application& app, bool,
                                   const std::function<long()>& stepOf) {
    // Drawn off screen, every frame is timed against the budget a real frame has.
    if (options.headless && options.render)
        return rt::timeFrames(options.frames.value_or(24 * 7), app.frameMilliseconds(), stepOf,
                              std::cout, options.frameCosts);
    if (options.headless)
        return rt::makeHeadlessHost(options.frames.value_or(24 * 7), false);
    std::string error;
    auto host = rt::openBrowserHost(windowSettings(options), error);
    if (!host)
        std::cerr << "sudrovan: cannot play in the page: " << error << "\n";
    return host;
}
#else
// The window (opening since the start) with the preloader drawn ahead, or the headless host.
std::unique_ptr<rt::Host> makeHost(const Options& options, rt::Application& app,
                                   std::optional<rt::WindowOpening>& window,
                                   const std::function<long()>& stepOf) {
    // Without a script: the preloader and one second of the home screen, unless told otherwise.
    if (!window && options.render && options.frameCosts)
        return rt::timeFrames(options.frames.value_or(24 * 7), app.frameMilliseconds(), stepOf,
                              std::cout, true);
    if (!window)
        return rt::makeHeadlessHost(options.frames.value_or(24 * 7), options.render);
    // Drawn while the window opens: the first frame then shows it at once.
    window->drawAhead(app);
    std::string error;
    auto host = window->take(app, error);
    if (!host)
        std::cerr << "sudrovan: cannot open a window: " << error << "\n";
    return host;
}

#endif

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

// The feedback log of `--feedback-log`, told of every press and every sound start; null without
// the option. The step it writes is the game's, once there is a game.
std::unique_ptr<rt::FeedbackLog> openFeedbackLog(const Options& options, rt::Application& app,
                                                 const std::weak_ptr<GameMain>& game) {
    if (!options.feedbackLog)
        return nullptr;
    auto log = std::make_unique<rt::FeedbackLog>(*options.feedbackLog, app, [&game] {
        const auto step = GameStateProbe(game).value("step");
        return step ? std::to_string(static_cast<long>(*step)) : std::string("-");
    });
    if (!log->isOpen())
        return nullptr;
    app.setPressWatcher([l = log.get()](double x, double y) { l->press(x, y); });
    return log;
}

}  // namespace

int runCatchingExhaustion(const std::function<int()>& body, std::ostream& err) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        err << "sudrovan: out of memory; is the script, or a value given to it, far too large?\n";
        return 2;
    }
}

int runProgram(const Options& options) {
    rt::keepLargeBuffersOutOfTheHeap();
    // The fonts of the first frame warm up while the rest starts; a headless run that draws
    // nothing needs none.
    std::optional<rt::FontWarmUp> fonts;
    if (!options.headless || options.render)
        fonts.emplace(preloaderTexts());
    std::string dataDirError;
    const auto foundDataDir = resolveDataDir(options, dataDirError);
    if (!foundDataDir) {
        std::cerr << "sudrovan: no folder to keep the game's data in (" << dataDirError
                  << "); give one with --data-dir DIR\n";
        return 1;
    }
    const std::filesystem::path dataDir = *foundDataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
        rt::trace("data dir " + dataDir.string() + ": " + ec.message());

    const uint64_t seed = options.seedGiven ? options.seed : rt::clockSeed();
    rt::Application app(kStageWidth, kStageHeight, kFrameRate, seed);
    handStageToServices(app.stage());
    std::weak_ptr<GameMain> game;
    // Frame logs group frames by the game's step (-1 before there is one).
    const std::function<long()> stepOf = [&game] {
        return long(GameStateProbe(game).value("step").value_or(-1));
    };
    const auto feedback = openFeedbackLog(options, app, game);
    if (options.feedbackLog && !feedback) {
        std::cerr << "sudrovan: cannot write the feedback log " << options.feedbackLog->string()
                  << "\n";
        return 2;
    }
    Services s;
    registerGameSounds(s.sounds);
    const std::filesystem::path assets = assetDir();
    s.art = std::make_unique<rt::ArtFiles>(assets / "art");
    // In a window the art is read ahead while the window opens; headless runs read it as asked.
    if (!options.headless)
        s.art->readAhead();
    if (options.headless)
        s.mixer = std::make_unique<rt::HeadlessMixer>(s.sounds);
    else
        s.mixer = std::make_unique<rt::SdlMixer>(s.sounds);
    if (feedback)
        s.mixer = std::make_unique<rt::WatchedMixer>(
            std::move(s.mixer), [l = feedback.get()](const std::string& name) { l->sound(name); });
#if defined(__EMSCRIPTEN__)
    // The page's canvas is there already.
    const bool window = !options.headless;
#else
    // The window opens on a thread of its own while the game is set up.
    std::optional<rt::WindowOpening> window;
    if (!options.headless) {
        rt::WindowSettings settings = windowSettings(options);
        settings.fit = fitMode(options, dataDir);
        settings.frameLabel = stepOf;
        window.emplace(std::move(settings));
    }
#endif
    s.files = std::make_unique<rt::PrivateFiles>(dataDir, kPrivateFolder);
    s.web = std::make_unique<rt::WebClient>(
        app.mainQueue(),
        rt::WebLimits{.userAgent = std::string(kGameTitle) + "/" + SUDROVAN_VERSION});
    // A scripted window saves where a headless run does, so the same script's checks hold in both.
    s.saveDialog = std::make_unique<rt::SaveDialog>(
        rt::SaveDialog::chooseMode(options.headless || options.script.has_value()), dataDir,
        std::filesystem::path(), &app.mainQueue());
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
        app.stage(), loadPromoGames(assets / "art/appshell/moregames.xml"), s.art.get());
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
    // The root's texts are the first to be laid out on this thread.
    if (fonts)
        fonts->adopt();
    auto root = s.library.create("GameMain");
    if (!root)
        return 1;
    game = std::dynamic_pointer_cast<GameMain>(root);
    if (auto* net2 = dynamic_cast<rt::SimulatedSecondAdNetwork*>(s.secondAds.get()))
        askSecondNetworkThroughRoot(*net2, std::dynamic_pointer_cast<GameMain>(root));
    app.stage().addChild(root);
    app.runPendingScripts();
    // After the first frame: the sounds start being made (on their own thread), then what the
    // library left for later is made between the preloader's frames; then, where no thread does
    // it (in the browser), the art is read and the sounds are made.
    app.setSpareTimeWork(
        [&library = s.library, &sounds = s.sounds, &art = *s.art, started = false]() mutable {
            if (!std::exchange(started, true)) {
                sounds.startMaking();
                return true;
            }
            return library.warmUpNext() || art.readNext() || sounds.makeNext();
        });

    auto host = makeHost(options, app, window, stepOf);
    if (host) {
        p.exitApplication = [h = host.get()] { h->requestExit(); };
        if (exitRequested)
            host->requestExit();
    }
    const int code = host ? play(*host, app, options, dataDir, root) : 1;
    PrivacyPolicy::resetINS();
    app.stage().removeChildren();
    app.setPressWatcher(nullptr);
    return code;
}

}  // namespace sudrovan
