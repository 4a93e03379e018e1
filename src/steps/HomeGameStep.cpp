#include "steps/HomeGameStep.h"

#include "app/GameMain.h"
#include "runtime/events/EventTypes.h"
#include "webgame/API.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"
#include "webgame/utils/FrameUtils.h"

namespace sudrovan {

HomeGameStep::HomeGameStep() : HomeGameStep(rootHomeAdvert) {}

HomeGameStep::HomeGameStep(HomeAdvertSource adverts) : m_adverts(std::move(adverts)) {
    m_onOver = [](rt::Event&) { MusicController::getInstance().playSound("Do", 1); };
    m_onPlay = [this](rt::Event&) { onPlay(); };
    m_onMore = [this](rt::Event&) { onMoreGame(); };
    m_onAdvertDone = [this](rt::Event&) { onPlayNow(); };
}

HomeGameStep::~HomeGameStep() {
    *m_alive = false;
    // Gone while an advert is up: nobody is left to hear its end, so the game must not stay
    // muted behind it.
    if (stopListeningToAdvert())
        if (auto r = root()) {
            r->preloaderActive = false;
            r->activateSound(true);
        }
}

void HomeGameStep::play(std::shared_ptr<rt::Clip> main) {
    if (!main)
        return;
    m_main = main;
    main->stop();
    m_stepMC = std::dynamic_pointer_cast<rt::Clip>(main->getChildByName("stepMC"));
    if (!m_stepMC)
        return;
    std::weak_ptr<bool> alive = m_alive;
    FrameUtils::frameHandler(m_stepMC, m_stepMC->totalFrames() - 1, HandlerAction([this, alive] {
                                 if (alive.lock())
                                     onIntroEnd();
                             }));
}

void HomeGameStep::onIntroEnd() {
    m_stepMC->stop();
    m_btnPlay = m_stepMC->getChildByName("btnPlay");
    m_btnMoreGame = m_stepMC->getChildByName("btnMoreGame");
    if (m_btnPlay) {
        m_btnPlay->addEventListener(rt::events::ROLL_OVER, m_onOver);
        m_btnPlay->addEventListener(rt::events::CLICK, m_onPlay);
    }
    if (m_btnMoreGame) {
        m_btnMoreGame->addEventListener(rt::events::ROLL_OVER, m_onOver);
        m_btnMoreGame->addEventListener(rt::events::CLICK, m_onMore);
    }
}

std::shared_ptr<GameMain> HomeGameStep::root() const {
    auto main = m_main.lock();
    return main ? GameMain::of(*main) : nullptr;
}

std::shared_ptr<HomeAdvert> HomeGameStep::advert() const {
    auto r = root();
    return r && m_adverts ? m_adverts(*r) : nullptr;
}

void HomeGameStep::onPlay() {
    auto ad = advert();
    auto r = root();
    if (!ad || !r || !ad->isSupported()) {
        onPlayNow();
        return;
    }
    r->activateSound(false);
    r->preloaderActive = true;
    m_listenedAdvert = ad;
    ad->events().addEventListener(HomeAdvert::SCREEN_DISMISSED, m_onAdvertDone);
    ad->events().addEventListener(HomeAdvert::FAILED_LOAD, m_onAdvertDone);
    ad->showInterstitialAd(true);
}

bool HomeGameStep::stopListeningToAdvert() {
    auto ad = std::move(m_listenedAdvert);
    if (!ad || !ad->events().hasEventListener(HomeAdvert::SCREEN_DISMISSED))
        return false;
    ad->events().removeEventListener(HomeAdvert::SCREEN_DISMISSED, m_onAdvertDone);
    ad->events().removeEventListener(HomeAdvert::FAILED_LOAD, m_onAdvertDone);
    return true;
}

void HomeGameStep::onPlayNow() {
    // The first of the two advert outcomes turns the sound back on; the listeners go with it.
    if (stopListeningToAdvert())
        if (auto r = root()) {
            r->preloaderActive = false;
            r->activateSound(true);
        }
    API::eventListener().send(GameType::NEXT_GAME);
    MusicController::getInstance().playSound(MusicNameDefined::btn_click, 1);
}

void HomeGameStep::onMoreGame() {
    API::eventListener().send(GameType::MORE_GAME);
    MusicController::getInstance().playSound(MusicNameDefined::btn_click, 1);
}

void HomeGameStep::dispose() {
    if (m_btnPlay)
        m_btnPlay->removeEventListener(rt::events::CLICK, m_onPlay);
    if (m_btnMoreGame)
        m_btnMoreGame->removeEventListener(rt::events::CLICK, m_onMore);
    CursorManager::getInstance().clearAllDynamic();
    CursorManager::getInstance().addHandsItem(nullptr);
}

}  // namespace sudrovan
