#pragma once
// The game's one gateway to the first ad network: keeps an interstitial preloaded, shows it behind
// a loading screen, allows five per run and none within 5 s of the start or of a return from the
// background, covers the game in black while an advert is open, and places the banner. Tells its
// callers the outcome through six events sent on itself. Owned by the root (`GameMain::ads`).
#include <memory>
#include <string>

#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Subscription.h"
#include "runtime/tween/TweenHandle.h"

namespace rt {
class AdNetwork;
class DeviceCapabilities;
class Stage;
class Timer;
class Container;
class DisplayObject;
}  // namespace rt

namespace sudrovan {

class AdController : public rt::EventDispatcher {
  public:
    static constexpr const char* SCREEN_PRESENTED = "SCREEN_PRESENTED";
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* LEAVE_APPLICATION = "LEAVE_APPLICATION";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";
    static constexpr const char* TIMER_ENDED = "TIMER_ENDED";
    static constexpr const char* DESTROY_BANNER = "DESTROY_BANNER";

    // Shared by every controller of one run of the application (not persisted).
    struct RunState {
        int interstialShowedUp = 0;
        int interstialShowedUpMax = 5;
        bool initialised = false;
    };
    static RunState& run();
    static void resetRun() { run() = RunState{}; }
    static bool isInit() { return run().initialised; }

    // The network and the capabilities query come from the installed extensions; width and height
    // are accepted for the callers' sake: the loading screens take the stage's own size.
    AdController(rt::Stage& stage, std::string androidBanner = "",
                 std::string androidInterstitial = "", std::string iosBanner = "",
                 std::string iosInterstitial = "", int width = 700, int height = 500,
                 bool childDirected = false, bool testDevices = false, bool preload = true);
    ~AdController() override;
    AdController(const AdController&) = delete;
    AdController& operator=(const AdController&) = delete;

    bool isSupported() const;
    bool isTablet() const;
    double getScreenInche() const;

    void showAdTopCenter(bool smartSize = true, double destroyDelay = 0);
    void showAdBottomCenter(bool smartSize = true, double destroyDelay = 0);
    void destroyAd();
    void refreshAd();
    void toggleAdVisibility();
    void setVisibility(bool visible);

    void loadInterstitialAd(bool autoDisplay = true, int maxDelaySecond = 0, bool preload = false);
    bool isInterstitialReady() const;
    void showInterstitialAd(bool loadingScreen = false);
    void showInterstitialAd2(bool loadingScreen = false);
    void setPreloadInterstitial(bool on) { m_preload = on; }
    void timerHandlerEndDestroyBannerStart(double delayMs = 0);

    bool showAds = true;
    bool appActivationMode = false;

    // --- read by tests and the state dump
    bool bannerVisible() const { return m_bannerVisible; }
    const std::shared_ptr<rt::Container>& cover() const { return m_cover; }

  private:
    void send(const char* type);
    bool gateOpen() const;
    void openInterstitial();
    // Shows the interstitial at once where it may, or reports that none could load.
    void openOrFail();
    double now() const;
    std::shared_ptr<rt::Container> makeLoadingScreen(const char* symbol);
    bool loadingScreenOnStage() const;
    void loadingTick();
    void closeLoadingScreen();
    void dropLoadingScreen();
    void fadeCover();
    void detachTimer();
    void showBanner(bool smartSize, double destroyDelay, bool top);

    void onPresented();
    void onDismissed();
    void onLeave();
    void onFailedToReceive(rt::Event& e);
    void onDeactivate();
    void onActivate();

    rt::Stage& m_stage;
    rt::AdNetwork* m_net = nullptr;
    rt::DeviceCapabilities* m_device = nullptr;
    std::string m_androidInterstitial, m_iosInterstitial;
    bool m_preload;
    bool m_bannerVisible = true;
    double m_activationTime = 0;
    double m_stageWidth, m_stageHeight;

    std::shared_ptr<rt::Timer> m_timer;
    std::shared_ptr<rt::Container> m_loading;
    double m_framesCounted = 0, m_fraction = 0;
    bool m_shownDuringWait = false;
    std::shared_ptr<rt::Container> m_cover;
    rt::TweenHandle m_coverFade;

    // The stage and the network may outlive the controller (tests, a second root).
    rt::SubscriptionSet m_listening;
    rt::Subscription m_onLoadingTick;
    rt::SubscriptionSet m_timerListening;
};

}  // namespace sudrovan
