/*
 * Leads from the end of the intro to the request for the next step. `play` hooks the intro's last
 * frame, `onIntroEnd` wires the buttons, and a tap on play reaches `onPlayNow` either at once or
 * after an advert. The game is on hold while an advert is awaited, and `stopListeningToAdvert`
 * tells whether that hold is still to be lifted.
 */
#include "steps/HomeGameStep.h"

#include "runtime/events/EventTypes.h"
#include "webgame/API.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/MusicNameDefined.h"
#include "webgame/utils/FrameUtils.h"

namespace sudrovan {

// The root is asked at the tap, not here, because no main clip is known yet.
HomeGameStep::HomeGameStep()
    : HomeGameStep([](IRootServices& root) { return root.homeAdvert(); }) {}

HomeGameStep::HomeGameStep(HomeAdvertSource adverts) : m_adverts(std::move(adverts)) {}

// `dispose` leaves the intro hook and the wait for an advert in place, so both are ended here.
HomeGameStep::~HomeGameStep() {
    // The intro's end hook must not reach a step that is gone.
    if (m_stepMC && m_stepMC->totalFrames() > 0)
        FrameUtils::disarm(m_stepMC, m_stepMC->totalFrames() - 1);
    // Gone while an advert is up: nobody is left to hear its end, so the game must not stay
    // muted behind it.
    if (stopListeningToAdvert())
        if (auto r = root())
            r->holdForAdvert(false);
}

void HomeGameStep::play(std::shared_ptr<rt::Clip> main) {
    if (!main)
        return;
    m_main = main;
    main->stop();
    m_stepMC = std::dynamic_pointer_cast<rt::Clip>(main->getChildByName("stepMC"));
    if (!m_stepMC)
        return;
    // Frames are counted from 0 here: an intro of 40 frames is hooked at 39. The destructor must
    // disarm the same number.
    FrameUtils::frameHandler(m_stepMC, m_stepMC->totalFrames() - 1,
                             HandlerAction([this] { onIntroEnd(); }));
}

void HomeGameStep::onIntroEnd() {
    m_stepMC->stop();
    m_btnPlay = m_stepMC->getChildByName("btnPlay");
    m_btnMoreGame = m_stepMC->getChildByName("btnMoreGame");
    const rt::Listener hover = [] { MusicController::getInstance().playSound("Do", 1); };
    if (m_btnPlay) {
        m_hovers.listen(*m_btnPlay, rt::events::ROLL_OVER, hover);
        m_clicks.listen(*m_btnPlay, rt::events::CLICK, [this] { onPlay(); });
    }
    if (m_btnMoreGame) {
        m_hovers.listen(*m_btnMoreGame, rt::events::ROLL_OVER, hover);
        m_clicks.listen(*m_btnMoreGame, rt::events::CLICK, [this] { onMoreGame(); });
    }
}

// The main clip is held weakly, so this answers null before `play` and once the clip is gone.
std::shared_ptr<IRootServices> HomeGameStep::root() const {
    auto main = m_main.lock();
    return main ? IRootServices::of(*main) : nullptr;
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
    // The hold and both listeners are set before the advert is shown, so an outcome that comes at
    // once is not missed.
    r->holdForAdvert(true);
    m_listenedAdvert = ad;
    m_advertEnd.listen(ad->events(), HomeAdvert::SCREEN_DISMISSED, [this] { onPlayNow(); });
    m_advertEnd.listen(ad->events(), HomeAdvert::FAILED_LOAD, [this] { onPlayNow(); });
    ad->showInterstitialAd(true);
}

bool HomeGameStep::stopListeningToAdvert() {
    // Moving the pointer out makes a second call answer false, so the hold is not lifted twice.
    // The local copy keeps the advert alive while its listeners are cleared.
    const auto ad = std::move(m_listenedAdvert);
    const bool listening = ad && !m_advertEnd.empty();
    m_advertEnd.clear();
    return listening;
}

// Reached straight from `onPlay` or from either advert event; with no advert awaited the hold is
// left alone.
void HomeGameStep::onPlayNow() {
    // The first of the two advert outcomes turns the sound back on; the listeners go with it.
    if (stopListeningToAdvert())
        if (auto r = root())
            r->holdForAdvert(false);
    API::eventListener().send(GameType::NEXT_GAME);
    MusicController::getInstance().playSound(MusicNameDefined::btn_click, 1);
}

void HomeGameStep::onMoreGame() {
    API::eventListener().send(GameType::MORE_GAME);
    MusicController::getInstance().playSound(MusicNameDefined::btn_click, 1);
}

void HomeGameStep::dispose() {
    m_clicks.clear();
    CursorManager::getInstance().clearAllDynamic();
    CursorManager::getInstance().addHandsItem(nullptr);
}

}  // namespace sudrovan
