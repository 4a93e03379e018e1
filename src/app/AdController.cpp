/*
 * Turns requests for interstitials and banners into ad network calls, and network, stage and timer
 * events into the controller's own events. An interstitial meets two checks: the cap per run when
 * it is loaded, and gateOpen() when it is shown. Showing goes straight through openOrFail() or
 * waits behind a loading screen driven by frames or by a timer; network events then put up and
 * fade the black cover. One timer member serves the wait for an advert, the second loading screen
 * and the delayed banner removal, so starting one of them displaces the others.
 */
#include "app/AdController.h"

#include <cmath>
#include <typeinfo>

#include "runtime/core/Trace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/AdNetwork.h"
#include "runtime/services/DeviceCapabilities.h"
#include "runtime/services/Extensions.h"
#include "runtime/time/Timer.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

namespace {

void adTrace(const std::string& line) {
    rt::trace("[ads] " + line);
}

// The comparison is strict: after a return at 60000 ms the gate is still shut at 65000 and can
// open at 65001. The activation time starts at 0, so the first guard runs from the zero of the
// stage clock.
constexpr double kGuardMs = 5000;

// A loading screen when the library has none: black, with a plain bar, so the wait still shows.
std::shared_ptr<rt::Container> plainLoadingScreen(double w, double h) {
    auto screen = std::make_shared<rt::Container>();
    screen->graphics().beginFill(0x1B2A4A);
    screen->graphics().drawRect(0, 0, w, h);
    auto loadbar = std::make_shared<rt::Container>();
    loadbar->setName("loadbar");
    // Centres the bar: on a stage 700 wide it starts at 175 and at full length (350) ends at 525.
    loadbar->setPosition(w * 0.25, h * 0.75);
    auto bar = std::make_shared<rt::Container>();
    // Both loading handlers look up a descendant of this name and scale it sideways; without the
    // name the wait would show no progress.
    bar->setName("bar");
    bar->graphics().beginFill(0xFFD84D);
    bar->graphics().drawRect(0, 0, w * 0.5, 24);
    loadbar->addChild(bar);
    screen->addChild(loadbar);
    return screen;
}

}  // namespace

AdController::RunState& AdController::run() {
    // One instance for the process, so the count of shown adverts carries over to the next
    // controller until resetRun() clears it.
    static RunState state;
    return state;
}

AdController::AdController(rt::Stage& stage, std::string androidBanner,
                           std::string androidInterstitial, std::string iosBanner,
                           std::string iosInterstitial, int /*width*/, int /*height*/,
                           bool childDirected, bool testDevices, bool preload)
    : m_stage(stage),
      m_preload(preload),
      m_stageWidth(stage.stageWidth()),
      m_stageHeight(stage.stageHeight()) {
    run().initialised = true;
    m_androidInterstitial = std::move(androidInterstitial);
    m_iosInterstitial = std::move(iosInterstitial);
    if (auto* ext = rt::Extensions::current()) {
        m_net = ext->ads;
        m_device = ext->device;
    }
    // Comes before the support check, so the tablet and screen size queries work from an
    // initialised device even without an ad network.
    if (m_device)
        m_device->initialise(stage);
    m_bannerVisible = true;
    // An empty cover on no stage gives fadeCover() a target when a loading screen closes before
    // any advert was presented.
    m_cover = std::make_shared<rt::Container>();
    // Past this return m_net is known to be non-null, which the listeners below rely on. The other
    // methods repeat the support check before they touch the network.
    if (!isSupported()) {
        adTrace("network not supported on this platform");
        return;
    }
    m_net->initialise(androidBanner, iosBanner);

    m_listening.listen(m_stage, rt::events::DEACTIVATE, [this] { onDeactivate(); });
    m_listening.listen(m_stage, rt::events::ACTIVATE, [this] { onActivate(); });
    m_listening.listen(*m_net, rt::adnet::SCREEN_PRESENTED, [this] { onPresented(); });
    m_listening.listen(*m_net, rt::adnet::SCREEN_DISMISSED, [this] { onDismissed(); });
    m_listening.listen(*m_net, rt::adnet::LEAVE_APPLICATION, [this] { onLeave(); });
    m_listening.listen(*m_net, rt::adnet::FAILED_TO_RECEIVE,
                       [this](rt::Event& e) { onFailedToReceive(e); });
    m_listening.listen(*m_net, rt::adnet::RECEIVED, [](rt::Event& e) {
        auto* a = dynamic_cast<rt::AdNetworkEvent*>(&e);
        adTrace("received an advert" +
                (a ? " " + std::to_string(int(a->width())) + "x" + std::to_string(int(a->height()))
                   : std::string()));
    });

    // Both settings go in before the first preload, so they are in place when that request is
    // made.
    m_net->setChildDirected(childDirected);
    if (testDevices)
        m_net->enableTestDeviceIds(m_net->currentTestDeviceIds());
    if (m_preload)
        loadInterstitialAd(false, 0, true);
}

AdController::~AdController() {
    // The timer's handlers capture this, so it must not tick on after the controller is gone.
    if (m_timer)
        m_timer->stop();
}

bool AdController::isSupported() const {
    return m_net && m_net->isSupported();
}
bool AdController::isTablet() const {
    return m_device && m_device->isTablet();
}
double AdController::getScreenInche() const {
    return m_device ? m_device->screenInches() : 0;
}

void AdController::send(const char* type) {
    adTrace(std::string("event ") + type);
    dispatchEvent(type);
}

double AdController::now() const {
    return m_stage.now();
}

bool AdController::gateOpen() const {
    return isInterstitialReady() && now() - m_activationTime > kGuardMs && showAds;
}

// Makes no check itself: callers test gateOpen() first, which also implies a non-null network. The
// count raised here is what later brings loading to its cap.
void AdController::openInterstitial() {
    m_net->showPendingInterstitial();
    run().interstialShowedUp += 1;
    adTrace("interstitial opened (" + std::to_string(run().interstialShowedUp) + " this run)");
}

bool AdController::isInterstitialReady() const {
    if (!showAds || !isSupported())
        return false;
    return m_net->isInterstitialReady();
}

// ---------------------------------------------------------------- requests

void AdController::loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload) {
    adTrace("load interstitial");
    if (!showAds || !isSupported())
        return;
    // The cap acts on loading, not on showing: with a maximum of 5, a count of 4 still loads;
    // showing that advert makes it 5, and the next load ends in FAILED_LOAD.
    if (run().interstialShowedUp >= run().interstialShowedUpMax) {
        adTrace("reached Maximum Interstitial Limit");
        send(FAILED_LOAD);
        return;
    }
    // Takes precedence over preload. The network displays this advert without openInterstitial(),
    // so an accepted request is counted as shown right here.
    if (autoDisplay) {
        if (m_net->loadInterstitial(m_androidInterstitial, true, m_iosInterstitial)) {
            run().interstialShowedUp += 1;
        } else {
            adTrace("load request refused");
            send(FAILED_LOAD);
        }
        return;
    }
    if (preload) {
        if (!m_net->loadInterstitial(m_androidInterstitial, false, m_iosInterstitial)) {
            adTrace("preload request refused");
            send(FAILED_LOAD);
        }
        return;
    }
    // Wait mode: poll each second until the advert is there, or once after 3 s when it already
    // is (or the start-up guard still runs).
    detachTimer();
    if (!isInterstitialReady() && now() - m_activationTime > kGuardMs && showAds) {
        if (!m_net->loadInterstitial(m_androidInterstitial, false, m_iosInterstitial)) {
            adTrace("wait request refused");
            m_timer.reset();
            send(FAILED_LOAD);
            return;
        }
        // With maxDelaySecond at 8 the gate is tried after 1 s, 2 s and so on up to 8 s; if it
        // never opens, the complete handler reports the failure.
        m_timer = rt::Timer::create(m_stage.scheduler(), 1000, maxDelaySecond);
    } else {
        // A single try, which can still come too early: with activation at 0, a call at 1000 ms
        // tries at 4000 and fails on the guard, while a call at 2500 tries at 5500 and passes if
        // an advert is ready.
        m_timer = rt::Timer::create(m_stage.scheduler(), 3000, 1);
    }
    m_timerListening.listen(*m_timer, rt::events::TIMER, [this] {
        if (gateOpen()) {
            // Detached before showing, so that on the last tick the complete handler cannot report
            // a failure after the advert has opened.
            detachTimer();
            m_timer->stop();
            showInterstitialAd(false);
        } else if (!showAds && appActivationMode && m_timer->repeatCount() > 0) {
            // Background ticks do not use up a limited wait.
            m_timer->setRepeatCount(m_timer->repeatCount() + 1);
        }
    });
    m_timerListening.listen(*m_timer, rt::events::TIMER_COMPLETE, [this] {
        detachTimer();
        send(FAILED_LOAD);
        send(TIMER_ENDED);
    });
    m_timer->start();
}

// Cuts the handlers only; stopping the timer is left to the caller. Called before a new timer is
// set up, so that handlers of the earlier purpose do not linger in the set.
void AdController::detachTimer() {
    m_timerListening.clear();
}

// ---------------------------------------------------------------- showing

std::shared_ptr<rt::Container> AdController::makeLoadingScreen(const char* symbol) {
    std::shared_ptr<rt::Container> screen;
    if (auto* library = m_stage.platform().library)
        screen = std::dynamic_pointer_cast<rt::Container>(library->create(symbol));
    // Reached without a library, and also when the library gives nothing for the symbol or
    // something that is not a container.
    if (!screen) {
        adTrace(std::string("no loading screen ") + symbol +
                " in the library, a plain one instead");
        screen = plainLoadingScreen(m_stageWidth, m_stageHeight);
    }
    screen->setPosition(0, 0);
    screen->setWidth(m_stageWidth);
    screen->setHeight(m_stageHeight);
    // loadingScreenOnStage() finds the screen by this name, so the two strings have to stay the
    // same.
    screen->setName("loadingAd");
    m_stage.addChild(screen);
    return screen;
}

bool AdController::loadingScreenOnStage() const {
    // Name and identity must both match, so another child with the same name does not pass for the
    // current screen.
    return m_loading && m_stage.getChildByName("loadingAd") == m_loading;
}

void AdController::openOrFail() {
    if (isSupported() && gateOpen())
        openInterstitial();
    else
        send(FAILED_LOAD);
}

void AdController::showInterstitialAd(bool loadingScreen) {
    adTrace(std::string("show interstitial") + (loadingScreen ? " behind the loading screen" : ""));
    if (!showAds)
        return;
    if (!loadingScreen) {
        openOrFail();
        return;
    }
    m_loading = makeLoadingScreen("LoadingMc");
    m_framesCounted = m_fraction = 0;
    m_onLoadingTick = rt::listen(*m_loading, rt::events::ENTER_FRAME, [this] { loadingTick(); });
}

void AdController::loadingTick() {
    if (!m_loading)
        return;
    // Three seconds' worth of frames: at 30 frames per second the total is 90, so frame 45 gives a
    // fraction of 0.5 and a half-length bar, and frame 90 ends the wait.
    const double total = m_stage.frameRate() * 3;
    // Frames in the background do not count, so the wait resumes where it stood.
    if (!appActivationMode)
        m_framesCounted += 1;
    // A frame rate of zero would divide by zero; it counts as a finished wait instead.
    m_fraction = total > 0 ? m_framesCounted / total : 1;
    if (auto bar = m_loading->findDescendant("bar"))
        bar->setScaleX(std::min(m_fraction, 1.0));
    if (std::floor(m_fraction * 100) < 100)
        return;
    // Ends the frame listener first; otherwise the following frames would try to open the advert
    // again.
    m_onLoadingTick.reset();
    if (isSupported() && gateOpen()) {
        openInterstitial();  // the screen stays until the advert is dismissed
        return;
    }
    send(FAILED_LOAD);
    send(TIMER_ENDED);
    if (loadingScreenOnStage())
        closeLoadingScreen();
}

void AdController::showInterstitialAd2(bool loadingScreen) {
    adTrace(std::string("show interstitial (second way)") +
            (loadingScreen ? " behind the loading screen" : ""));
    if (!showAds)
        return;
    if (!loadingScreen) {
        openOrFail();
        return;
    }
    m_loading = makeLoadingScreen("LoadingMc2");
    m_shownDuringWait = false;
    detachTimer();
    // 70 ticks of 100 ms make a wait of 7 s. It runs to its end even when an advert opens on the
    // way.
    m_timer = rt::Timer::create(m_stage.scheduler(), 100, 70);
    m_timerListening.listen(*m_timer, rt::events::TIMER, [this] {
        const int ticks = m_timer->currentCount();
        if (m_loading)
            if (auto bar = m_loading->findDescendant("bar"))
                bar->setScaleX(ticks / 70.0);
        // The first try comes on tick 31, about 3.1 s in, and is repeated on later ticks until the
        // gate opens. The flag keeps a second advert from opening in the same wait.
        if (ticks > 30 && !m_shownDuringWait && isSupported() && gateOpen()) {
            openInterstitial();
            m_shownDuringWait = true;
        }
    });
    m_timerListening.listen(*m_timer, rt::events::TIMER_COMPLETE, [this] {
        detachTimer();
        if (!m_shownDuringWait)
            send(FAILED_LOAD);
        // Sent whether or not an advert was shown; only FAILED_LOAD depends on that.
        send(TIMER_ENDED);
        // The screen may already be gone, since a dismissal during the remaining ticks removes it.
        if (loadingScreenOnStage())
            m_stage.removeChild(*m_loading);
        m_loading.reset();
        m_shownDuringWait = false;
    });
    m_timer->start();
}

void AdController::closeLoadingScreen() {
    dropLoadingScreen();
    fadeCover();
}

void AdController::dropLoadingScreen() {
    if (!m_loading)
        return;
    // Also stops the frame count, so loadingTick() cannot report a second failure once the screen
    // is dropped.
    m_onLoadingTick.reset();
    if (m_loading->parent() == &m_stage)
        m_stage.removeChild(*m_loading);
    m_loading.reset();
}

void AdController::fadeCover() {
    // The callback holds the cover it faded, not the member, which onPresented() may have replaced
    // by then. Being weak, it does not keep the cover alive, and a cover on no stage is left
    // alone.
    std::weak_ptr<rt::Container> weak = m_cover;
    m_coverFade = m_stage.tweens().to(m_cover, 1.5, {{"alpha", 0}}, {.onComplete = [weak] {
                                          auto c = weak.lock();
                                          if (c && c->parent())
                                              c->parent()->removeChild(*c);
                                      }});
}

// ---------------------------------------------------------------- network events

void AdController::onPresented() {
    send(SCREEN_PRESENTED);
    // A new cover for each advert, because the last one may have been faded to alpha 0.
    m_cover = std::make_shared<rt::Container>();
    m_cover->setName("adCover");
    m_cover->graphics().beginFill(0x000000);
    m_cover->graphics().drawRect(0, 0, m_stage.stageWidth(), m_stage.stageHeight());
    m_stage.addChild(m_cover);
    if (!loadingScreenOnStage())
        return;
    for (const auto& child : m_loading->childList()) {
        // Compares the exact type: instances of classes derived from Clip stay visible, whereas
        // the cast below also takes classes derived from TextField.
        const bool plainClip = typeid(*child) == typeid(rt::Clip);
        if (plainClip || dynamic_cast<rt::TextField*>(child.get()))
            child->setVisible(false);
    }
}

void AdController::onDismissed() {
    send(SCREEN_DISMISSED);
    if (m_preload) {
        // Has to precede the load, which returns at once while showAds is false, as onDeactivate()
        // leaves it.
        showAds = true;
        loadInterstitialAd(false, 0, true);
    }
    if (loadingScreenOnStage())
        closeLoadingScreen();
    else
        fadeCover();
}

void AdController::onLeave() {
    send(LEAVE_APPLICATION);
    if (m_preload)
        loadInterstitialAd(false, 0, true);
}

void AdController::onFailedToReceive(rt::Event& e) {
    auto* a = dynamic_cast<rt::AdNetworkEvent*>(&e);
    adTrace("failed to receive an advert: " + (a ? a->reason() : std::string("?")));
    send(FAILED_LOAD);
    // Drops the screen without a fade, unlike a dismissal, where the cover has to go as well.
    if (loadingScreenOnStage())
        dropLoadingScreen();
}

void AdController::onDeactivate() {
    adTrace("deactivated");
    appActivationMode = true;
    // Blocks loading, showing and new banners until onActivate() or, with preloading on, a
    // dismissal sets it again.
    showAds = false;
}

void AdController::onActivate() {
    adTrace("activated");
    appActivationMode = false;
    showAds = true;
    // Restarts the guard, so an advert cannot open right after the return.
    m_activationTime = now();
    // A running wait is given up instead of resumed, with the same two events in the same order as
    // when it times out.
    if (m_timer && m_timer->running()) {
        detachTimer();
        m_timer->stop();
        send(FAILED_LOAD);
        send(TIMER_ENDED);
    }
}

// ---------------------------------------------------------------- banner

void AdController::showAdTopCenter(bool smartSize, double destroyDelay) {
    showBanner(smartSize, destroyDelay, true);
}

void AdController::showAdBottomCenter(bool smartSize, double destroyDelay) {
    showBanner(smartSize, destroyDelay, false);
}

void AdController::showBanner(bool smartSize, double destroyDelay, bool top) {
    adTrace(std::string("show banner at the ") + (top ? "top" : "bottom"));
    if (!showAds || !isSupported())
        return;
    // Values below 100 are read as seconds, others as milliseconds: 30 becomes 30000, while 5000
    // stays 5000. Zero starts no removal timer.
    const double ms = destroyDelay < 100 ? destroyDelay * 1000 : destroyDelay;
    if (ms > 0)
        timerHandlerEndDestroyBannerStart(ms);
    // A smart size wins over the device type; only a fixed size depends on whether this is a
    // tablet.
    const rt::BannerSize size = smartSize    ? rt::BannerSize::Smart
                                : isTablet() ? rt::BannerSize::Leaderboard
                                             : rt::BannerSize::Standard;
    m_net->showBanner(size, top ? rt::BannerEdge::Top : rt::BannerEdge::Bottom);
}

void AdController::timerHandlerEndDestroyBannerStart(double delayMs) {
    adTrace("banner destroy delay " + std::to_string(int(delayMs)) + " ms");
    // Delays up to 999 ms get no timer: the banner is destroyed at once, and TIMER_ENDED is not
    // sent.
    if (delayMs <= 999) {
        destroyAd();
        return;
    }
    detachTimer();
    m_timer = rt::Timer::create(m_stage.scheduler(), delayMs, 1);
    m_timerListening.listen(*m_timer, rt::events::TIMER_COMPLETE, [this] {
        detachTimer();
        send(TIMER_ENDED);
        destroyAd();
    });
    m_timer->start();
}

void AdController::destroyAd() {
    adTrace("destroy banner");
    if (!isSupported())
        return;
    m_net->destroyBanner();
    send(DESTROY_BANNER);
}

void AdController::refreshAd() {
    adTrace("refresh banner");
    if (isSupported())
        m_net->refreshBanner();
}

void AdController::setVisibility(bool visible) {
    adTrace(std::string("banner visible ") + (visible ? "on" : "off"));
    if (!isSupported())
        return;
    // The flag follows only when the network accepts the change, so it keeps its value while no
    // banner is loaded.
    if (m_net->setBannerVisibility(visible))
        m_bannerVisible = visible;
    else
        adTrace("banner visibility: no banner loaded");
}

void AdController::toggleAdVisibility() {
    adTrace("toggle banner");
    if (!isSupported())
        return;
    m_bannerVisible = !m_bannerVisible;
    if (!m_net->setBannerVisibility(m_bannerVisible)) {
        adTrace("banner visibility: no banner loaded");
        // Undoes the flip after a refusal; otherwise the next toggle would ask for the wrong
        // state.
        m_bannerVisible = !m_bannerVisible;
    }
}

}  // namespace sudrovan
