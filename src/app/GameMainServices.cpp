// The shared services wired into the root: effect and floating-text layers, the white-out of every
// step change, the volume slider and music button of the start frame, and the sound gate; the
// frame-1 start-up of the ad, promotion and rating services with the root's handling of their
// events, and the leave/resume overlay.
#include "app/AdController.h"
#include "app/AppShellConfig.h"
#include "app/GameMain.h"
#include "app/InterstitialNet.h"
#include "app/LeaveUi.h"
#include "app/RatePrompt.h"
#include "app/StepFeedback.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/CrossPromotion.h"
#include "runtime/services/DeviceInfo.h"
#include "runtime/services/Extensions.h"
#include "runtime/services/SecondAdNetwork.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/EffectManager.h"
#include "webgame/common/MusicController.h"
#include "webgame/component/Slider.h"
#include "webgame/component/SliderEvent.h"
#include "webgame/gameHelp/FadeScreenHelp.h"
#include "webgame/utils/TextUpUtis.h"

namespace sudrovan {

void GameMain::onStageServices() {
    auto self = std::static_pointer_cast<rt::Container>(shared_from_this());
    EffectManager::init(self);
    TextUpUtis::initContainer(self);
}

// Has to come before the first step change, because startFade() starts its FadeScreenHelp without
// handing it a container.
void GameMain::onStepTableFilled() {
    FadeScreenHelp::setStage(std::static_pointer_cast<rt::Container>(shared_from_this()));
}

namespace {
// Null without extensions, and also when they carry no promotion service. listenToPromotion() uses
// the result untested and relies on startServices() having tested it.
rt::CrossPromotion* promotion() {
    auto* ext = rt::Extensions::current();
    return ext ? ext->promotion : nullptr;
}
rt::SecondAdNetwork* secondNetwork() {
    auto* ext = rt::Extensions::current();
    return ext ? ext->secondAds : nullptr;
}
constexpr int kPromoPriority = 10;
}  // namespace

// Runs on each pass of the frame-1 script, so it must bear repeating: the ad controller and the
// rating prompt are made only when absent, while the sound and advert flags and the link handlers
// are set afresh.
void GameMain::startServices() {
    rt::Stage* s = stage();
    if (!s)
        return;
    if (!ads) {
        ads = std::make_shared<AdController>(
            *s, config::AD_ANDROID_BANNER, config::AD_ANDROID_INTERSTITIAL, config::AD_IOS_BANNER,
            config::AD_IOS_INTERSTITIAL, int(s->stageWidth()), int(s->stageHeight()), false, false);
    } else if (ads->isSupported()) {
        // A later pass keeps the controller, and the pointers others hold to it, and only has it
        // destroy its ad.
        ads->destroyAd();
    }

    if (auto* promo = promotion()) {
        if (promoStarted == 0) {
            promoStarted = 1;
            promo->start(config::PROMO_GAME_KEY);
        }
        listenToPromotion();
    }
    promoOutClick = false;

    // Where ads are not supported ratePrompt stays null. countPlay goes back to 0 only together
    // with a new prompt, so a later pass does not lose the count.
    if (ads->isSupported() && !ratePrompt) {
        countPlay = 0;
        const std::string maker = s->platform().device ? s->platform().device->manufacturer() : "";
        if (maker.find("iOS") != std::string::npos) {
            ratePrompt = std::make_shared<RatePrompt>(*s, std::string());
            ratePrompt->enableInlineStoreView();
        } else {
            ratePrompt = std::make_shared<RatePrompt>(*s);
        }
    }

    interstitialNetSoundOff = false;
    interstitialShowing = false;
    startSecondNetwork();

    // The handlers are stored in the root's own fields: a strong pointer in them would form a
    // cycle and keep the root alive for good.
    std::weak_ptr<GameMain> self = std::static_pointer_cast<GameMain>(shared_from_this());
    btnLinkHandler = [self] {
        auto root = self.lock();
        if (!root)
            return;
        // Hidden while the promotion screen is up; onPromoClosed() brings the ads back.
        if (root->ads)
            root->ads->setVisibility(false);
        if (auto* promo = promotion())
            promo->showMoreGames(*root);
    };
    btnLinkClick = [self](rt::Event& e) {
        e.stopPropagation();
        if (auto root = self.lock(); root && root->btnLinkHandler)
            root->btnLinkHandler();
    };
}

// Runs `then` at the next activation of the stage, once. Without a stage no wait is set and the
// slot keeps what it held.
void GameMain::onceOnActivation(rt::Subscription& slot, std::function<void()> then) {
    if (rt::Stage* s = stage())
        slot = rt::listen(*s, rt::events::ACTIVATE, [then = std::move(then)] { then(); },
                          {.once = true});
}

void GameMain::listenToPromotion() {
    // Each start-up asks again; the first one's listeners stay (a source takes a listener once).
    if (!m_promoListening.empty())
        return;
    auto* promo = promotion();
    const rt::Listener out = [this] { onPromoOut(); };
    const rt::ListenOptions first{.priority = kPromoPriority};
    m_promoListening.listen(*promo, rt::promo::GAME_CLICKED, out, first);
    m_promoListening.listen(*promo, rt::promo::BANNER_CLICKED, out, first);
    m_promoListening.listen(
        *promo, rt::promo::CLOSED, [this] { onPromoClosed(); }, first);
}

// A click on a promotion mutes the game until the stage is activated again or the promotion
// closes, whichever comes first. promoOutClick marks that wait: the first of the two clears it, so
// the second does not touch the sound again.
void GameMain::onPromoOut() {
    promoOutClick = true;
    activateSound(false);
    interstitialShowing = true;
    onceOnActivation(m_onPromoReturn, [this] {
        if (!promoOutClick)
            return;
        // With resumeOn set the game stays muted on return, but the wait still ends below.
        if (!(leaveui && leaveui->resumeOn))
            activateSound(true);
        promoOutClick = false;
    });
}

void GameMain::onPromoClosed() {
    if (promoOutClick) {
        activateSound(true);
        promoOutClick = false;
    }
    // Done with or without a click, because btnLinkHandler hides the ads before the screen opens.
    if (ads)
        ads->setVisibility(true);
}

// Starts the network with the identifiers of the running platform. On a platform other than
// Android and iOS it returns before listening, so the ready event is not heard and interstitialNet
// is not made here.
void GameMain::startSecondNetwork() {
    auto* net = secondNetwork();
    rt::Stage* s = stage();
    if (!net || !s)
        return;
    const rt::MobilePlatform platform = net->platform();
    if (platform == rt::MobilePlatform::Android)
        net->start(*s, config::NET2_ANDROID_APP_ID, config::NET2_ANDROID_APP_SIGNATURE);
    else if (platform == rt::MobilePlatform::IOS)
        net->start(*s, config::NET2_IOS_APP_ID, config::NET2_IOS_APP_SIGNATURE);
    else
        return;
    m_onNet2Ready = rt::listen(*net, rt::adnet2::INITIALISED, [this] { onSecondNetworkReady(); });
}

// Makes the root's handle and sets up how the network's events drive two flags:
// interstitialShowing, which is cleared when an advert or page ends or fails, and
// interstitialNetSoundOff, which records that a click muted the game.
void GameMain::onSecondNetworkReady() {
    auto* net = secondNetwork();
    if (!net)
        return;
    rt::trace("second ad network ready");
    interstitialNet = std::make_shared<InterstitialNet>(*net);
    net->cacheInterstitial(rt::adnet2::DEFAULT_LOCATION);
    net->setAutoCacheAds(true);
    net->cacheMoreApps(rt::adnet2::DEFAULT_LOCATION);
    const rt::Listener closed = [this] {
        interstitialShowing = false;
        // Unmutes only after a click. The close event and the return to the app both test and
        // clear this flag, so whichever comes first restores the sound and the other does nothing.
        if (interstitialNetSoundOff) {
            activateSound(true);
            interstitialNetSoundOff = false;
        }
    };
    // Leaves the sound alone: a mute made by a click is undone by the activation wait or a close
    // handler.
    const rt::Listener dismissed = [this] { interstitialShowing = false; };
    const rt::Listener clicked = [this] {
        activateSound(false);
        interstitialNetSoundOff = true;
        onceOnActivation(m_onNet2Return, [this] {
            if (!interstitialNetSoundOff)
                return;
            activateSound(true);
            interstitialNetSoundOff = false;
        });
    };
    // Restores the sound after a click and then asks for the page again, so that one is being
    // cached for the next showing.
    const rt::Listener moreAppsClosed = [this] {
        if (interstitialNetSoundOff) {
            activateSound(true);
            interstitialNetSoundOff = false;
        }
        interstitialShowing = false;
        if (auto* n = secondNetwork())
            n->cacheMoreApps(rt::adnet2::DEFAULT_LOCATION);
    };
    // Sets no activation wait of its own; moreAppsClosed brings the sound back when the page is
    // closed or dismissed.
    const rt::Listener moreAppsClicked = [this] {
        activateSound(false);
        interstitialNetSoundOff = true;
    };
    // A network that reports ready again gets one set of listeners, not a second.
    m_net2Listening.clear();
    // Pointers let one listener serve several events: `dismissed` also takes both failures, and
    // moreAppsClosed takes closing and dismissal alike.
    const std::pair<const char*, const rt::Listener*> events[] = {
        {rt::adnet2::INTERSTITIAL_CLOSED, &closed},
        {rt::adnet2::INTERSTITIAL_DISMISSED, &dismissed},
        {rt::adnet2::INTERSTITIAL_CLICKED, &clicked},
        {rt::adnet2::INTERSTITIAL_FAILED, &dismissed},
        {rt::adnet2::MORE_APPS_CLOSED, &moreAppsClosed},
        {rt::adnet2::MORE_APPS_DISMISSED, &moreAppsClosed},
        {rt::adnet2::MORE_APPS_CLICKED, &moreAppsClicked},
        {rt::adnet2::MORE_APPS_FAILED, &dismissed},
    };
    for (const auto& [type, listener] : events)
        m_net2Listening.listen(*net, type, *listener);
}

// Needs a stage and keeps an existing overlay, so a repeated frame script does not make a second
// one.
void GameMain::createOverlays() {
    rt::Stage* s = stage();
    if (!s || leaveui)
        return;
    leaveui = LeaveUi::create(*s, std::static_pointer_cast<GameMain>(shared_from_this()));
}

void GameMain::startFade() {
    FadeScreenHelp().start();
}

void GameMain::setUpStartFrameControls() {
    m_stepFeedback = std::make_unique<StepFeedback>(*this);
    if (auto slider = std::dynamic_pointer_cast<Slider>(getChildByName("slider"))) {
        // The listener sits on the slider itself, so a strong pointer in it would keep the slider
        // alive.
        std::weak_ptr<Slider> weak = slider;
        m_onSliderChange = rt::listen(*slider, SliderEvent::CHANGE, [weak] {
            if (auto s = weak.lock())
                MusicController::getInstance().setBgSoundVolume(s->value());
        });
        // The range 0 to 1 goes to the background volume unscaled. The listener is already in
        // place, so a change event sent by these settings reaches the music too.
        slider->setMaximum(1);
        slider->setMinimum(0);
        slider->setSnapInterval(0.05);
        slider->setValue(0.5);
        CursorManager::getInstance().addStatic(slider);
    }
    if (auto music = std::dynamic_pointer_cast<rt::Clip>(getChildByName("btnMusic")))
        CursorManager::getInstance().addStatic(music);
}

void GameMain::activateSound(bool on) {
    // The preloader is not the game yet: nothing may unmute or mute it.
    if (currentFrame() == 1)
        return;
    MusicController& music = MusicController::getInstance();
    // Muting is unconditional, but unmuting needs a running MusicController, so a call with true
    // can leave the volume as it was. Only the master volume is set here; the slider's background
    // volume is a separate setting.
    if (!on)
        music.setMasterVolume(0);
    else if (music.isRunning())
        music.setMasterVolume(1);
}

}  // namespace sudrovan
