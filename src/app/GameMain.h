#pragma once
// The root of the application: the document clip with the preloader on frame 1 and, from the
// frame labelled "startFrame" on, the navigator that walks the fifteen steps on the main stage
// clip "main", one live step at a time. Its public fields are how steps, scenes and overlays
// coordinate adverts and sound.
#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "runtime/time/TimerHandle.h"
#include "webgame/common/BusEvent.h"
#include "webgame/interfaces/IGameStep.h"
#include "webgame/interfaces/IRootServices.h"

namespace sudrovan {

class AdController;
class RatePrompt;
class LeaveUi;
class InterstitialNet;
class StepFeedback;

class GameMain : public rt::Clip, public IRootServices {
  public:
    static constexpr const char* gameTitle = "Sudrovan";
    using StepFactory = std::function<std::unique_ptr<IGameStep>()>;

    explicit GameMain(std::shared_ptr<const rt::Timeline> timeline);
    ~GameMain() override;
    std::string typeName() const override { return "GameMain"; }

    // --- preloader
    double totalFrameToLoad = 0;
    double frameLoaded = 0;
    double percentage = 0;
    double framerate = 0;
    int delaycount = 4;
    rt::TimerHandle intervalWaitLoadGame;
    int interstialSkip = 1;

    // --- shared with the services, steps and overlays
    std::shared_ptr<AdController> ads;
    std::shared_ptr<RatePrompt> ratePrompt;
    int countPlay = 0;
    bool preloaderActive = false;
    bool interstitialShowing = false;
    std::shared_ptr<InterstitialNet> interstitialNet;
    bool interstitialNetSoundOff = false;
    int promoStarted = 0;
    bool promoOutClick = false;
    std::shared_ptr<LeaveUi> leaveui;

    // The global sound gate: mutes and unmutes the whole game (nothing while on the preloader).
    void activateSound(bool on);
    // Shows the cross-promotion more-games screen.
    std::function<void()> btnLinkHandler;
    // The same as a click handler: stops the click, then shows the screen.
    rt::Listener btnLinkClick;
    int currentStep() const { return m_currentStep; }
    const std::shared_ptr<rt::Clip>& mainClip() const { return m_main; }
    IGameStep* liveStep() const { return m_gameStep.get(); }

    // The root of the tree that holds `object`, when it is the game's root.
    static std::shared_ptr<GameMain> of(rt::DisplayObject& object);

    // --- what steps and scenes ask of the root
    void holdForAdvert(bool held) override;
    std::shared_ptr<HomeAdvert> homeAdvert() override;
    void homeVisited() override;
    void showPhotoInterstitial() override;

  private:
    void initStage();
    void frameOneScript();
    void preloaderTick();
    void poll();
    void setStartScript();
    void onNextGame(const BusEvent* event);
    void onMoreGame(const BusEvent& event);
    void onSkipGame(const BusEvent& event);
    // The shared services wired into the root (GameMainServices.cpp).
    void onStageServices();
    void onStepTableFilled();
    void startServices();
    void createOverlays();
    void setUpStartFrameControls();
    void startFade();

    int m_currentStep = 0;
    std::unique_ptr<IGameStep> m_gameStep;
    std::shared_ptr<rt::Clip> m_main;
    std::vector<StepFactory> m_clzList;
    bool m_stageReady = false;
    rt::Subscription m_onAddedToStage;
    rt::Subscription m_onTick;
    rt::Subscription m_onSliderChange;
    // The ad, promotion and rating start-up (GameMainServices.cpp).
    void listenToPromotion();
    void startSecondNetwork();
    void onPromoOut();
    void onPromoClosed();
    void onSecondNetworkReady();
    // One wait at a time per slot: a second one before the return only renews it.
    void onceOnActivation(rt::Subscription& slot, std::function<void()> then);
    // The services outlive a root (tests make several): they hear it only while it lives.
    rt::SubscriptionSet m_promoListening;
    rt::Subscription m_onPromoReturn;
    rt::Subscription m_onNet2Ready;
    rt::SubscriptionSet m_net2Listening;
    rt::Subscription m_onNet2Return;
    // The idle help and the celebrations, from the start frame on.
    std::unique_ptr<StepFeedback> m_stepFeedback;
};

}  // namespace sudrovan
