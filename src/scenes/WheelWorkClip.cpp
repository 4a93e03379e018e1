/*
 * Leads through the change of one wheel: bolts off, old tyre pulled away, new tyre carried on,
 * bolts back on, then END_OK. A step is a frame whose script stops the clip and gives the pointer
 * to that step; the tyre steps play on by themselves when done, while Step5Help is handed the clip
 * for the bolts. The pull and the carry share m_hint and the mark "tip". The clip has to be owned
 * by a shared_ptr, since its steps call shared_from_this().
 */
#include "scenes/WheelWorkClip.h"

#include <cmath>

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/PressAnswer.h"
#include "webgame/gameHelp/ShakeHelp.h"
#include "webgame/utils/FrameUtils.h"

namespace sudrovan {

WheelWorkClip::WheelWorkClip(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    addFrameScript(WAIT - 1, [this] { waitFrame(); });
    addFrameScript(BOLTS_OFF - 1, [this] { boltFrame(); });
    addFrameScript(TYRE_OFF - 1, [this] { tyreOffFrame(); });
    addFrameScript(NEW_TYRE - 1, [this] { newTyreFrame(); });
    addFrameScript(BOLTS_ON - 1, [this] { boltFrame(); });
    addFrameScript(DONE - 1, [this] {
        stop();
        // A listener may drop its reference to this clip; keep holds it until the dispatch has
        // returned.
        auto keep = shared_from_this();
        dispatchEvent(END_OK);
    });
}

void WheelWorkClip::waitFrame() {
    stop();
    setMouseEnabled(false);
    if (auto hands = part<rt::Container>("hands")) {
        // The hand only shows where the work will be; presses go to what lies beneath it.
        hands->setMouseEnabled(false);
        hands->setMouseChildren(false);
        hands->startDrag(true);
        ShakeHelp::getInstance().setShakeData(hands);
    }
}

void WheelWorkClip::boltFrame() {
    stop();
    prepareFrame(currentFrame() + 1);
    // Both bolt frames run this script, so a helper left from before is ended ahead of the new
    // one.
    endBoltPhase();
    m_help = std::make_shared<Step5Help>();
    m_help->setData(std::static_pointer_cast<rt::Clip>(shared_from_this()));
}

void WheelWorkClip::endBoltPhase() {
    // dispose() is called outright because dropping this reference ends nothing while another
    // owner holds the helper.
    if (m_help)
        m_help->dispose();
    m_help.reset();
}

void WheelWorkClip::tyreOffFrame() {
    stop();
    prepareFrame(NEW_TYRE);
    endBoltPhase();
    auto hua = part<rt::Container>("hua");
    // The old tyre is closed to the pointer so that it cannot take the presses meant for "hua".
    if (auto lunzi = part("lunzi"))
        lunzi->setMouseEnabled(false);
    if (!hua)
        return;
    hua->setVisible(true);
    hua->setMouseEnabled(true);
    hua->setMouseChildren(false);
    hua->setButtonMode(true);
    m_pullPress = rt::listen(*hua, rt::events::MOUSE_DOWN, [this] { onPullPress(); });
    m_hint.startAlong(getChildByName("tip"), hua);
}

void WheelWorkClip::onPullPress() {
    rt::Stage* s = stage();
    auto hua = part("hua");
    if (!s || !hua)
        return;
    // The pull is measured from this point, so short pulls do not add up: a new press starts from
    // zero.
    m_pressPoint = s->pointer();
    pressAnswer::answer(nullptr, FeedbackSound::PICK_UP);
    pressAnswer::sparkle(*s, m_pressPoint);
    showTip(false);
    m_pullMove = rt::listen(*hua, rt::events::MOUSE_MOVE, [this] { onPullMove(); });
    // A release anywhere ends the pull, over the host or not (and the one an overlay makes).
    m_pullRelease = rt::listen(*s, rt::events::MOUSE_UP, [this] {
        // m_pullPress stays in place, so a player who let go too early can press and pull again.
        m_pullMove.reset();
        m_pullRelease.reset();
        showTip(true);
    });
}

void WheelWorkClip::onPullMove() {
    rt::Stage* s = stage();
    if (!s)
        return;
    const rt::Point p = s->pointer();
    // The pull counts in whatever direction it goes, and the limit must be passed, not just met:
    // 30 across and 40 down make a pull of 50.
    if (std::hypot(p.x - m_pressPoint.x, p.y - m_pressPoint.y) <= PULL_DISTANCE)
        return;
    auto keep = shared_from_this();
    if (auto hua = part("hua"))
        hua->setVisible(false);
    m_hint.stop();
    showTip(false);
    m_pullPress.reset();
    m_pullMove.reset();
    m_pullRelease.reset();
    auto lunzi = part<rt::Clip>("lunzi");
    if (!lunzi) {
        play();
        return;
    }
    std::weak_ptr<WheelWorkClip> self = std::static_pointer_cast<WheelWorkClip>(keep);
    std::weak_ptr<rt::Clip> weakTyre = lunzi;
    // The handler is set before the tyre starts to play. It holds weak pointers, so it keeps
    // neither the clip nor the tyre alive and does nothing if one of them is gone by then.
    FrameUtils::frameHandler(lunzi, lunzi->totalFrames() - 1, HandlerAction([self, weakTyre] {
                                 auto s = self.lock();
                                 auto tyre = weakTyre.lock();
                                 if (s && tyre)
                                     s->tyreGone(tyre);
                             }));
    lunzi->gotoAndPlay(2);
}

// The tyre is taken out of its parent once its animation is over, and the work clip, stopped since
// the pull began, moves on.
void WheelWorkClip::tyreGone(const std::shared_ptr<rt::Clip>& lunzi) {
    lunzi->stop();
    if (auto* holder = lunzi->parent())
        holder->removeChild(*lunzi);
    play();
}

void WheelWorkClip::newTyreFrame() {
    stop();
    prepareFrame(BOLTS_ON);
    auto tyre = part<rt::Container>("lunzi2");
    auto place = part("weizhi");
    if (!tyre || !place)
        return;
    tyre->setButtonMode(true);
    tyre->setMouseChildren(false);
    // The resting place is noted before the gesture is armed, because newTyreHome() needs it after
    // a drag has moved the tyre.
    m_newTyreHome = {tyre->x(), tyre->y()};
    m_newTyre.arm(tyre, place, CarryGesture::Reach::WhereLetGo,
                  {.pickUp = [this] { newTyreUp(); },
                   .reached = [this] { newTyreOn(); },
                   .goHome = [this] { newTyreHome(); }});
    m_hint.start(getChildByName("tip"), tyre, place);
}

// The way is shown while the tyre waits, not while it is pulled or carried; the mark is the art's
// to leave out.
void WheelWorkClip::showTip(bool shown) {
    if (auto tip = getChildByName("tip"))
        tip->setVisible(shown);
}

void WheelWorkClip::newTyreUp() {
    auto tyre = part<rt::Container>("lunzi2");
    if (!tyre)
        return;
    showTip(false);
    pressAnswer::answer(nullptr, FeedbackSound::PICK_UP);
    if (rt::Stage* s = stage())
        pressAnswer::sparkle(*s, s->pointer());
    tyre->startDrag(true);
}

void WheelWorkClip::newTyreOn() {
    auto keep = shared_from_this();
    m_hint.stop();
    showTip(false);
    if (auto tyre = part<rt::Container>("lunzi2")) {
        // The tyre lets go of the pointer before it leaves the clip.
        tyre->stopDrag();
        removeChild(*tyre);
    }
    MusicController::getInstance().playSound(FeedbackSound::PUT_DOWN, 1);
    play();
}

void WheelWorkClip::newTyreHome() {
    auto tyre = part<rt::Container>("lunzi2");
    if (!tyre)
        return;
    // The drag ends first, so it cannot move the tyre away again from the place set next.
    tyre->stopDrag();
    tyre->setPosition(m_newTyreHome.x, m_newTyreHome.y);
    showTip(true);
    pressAnswer::notYet(tyre);
}

// Ends the work at whichever step it stands and sends no END_OK. Listeners and the carry go first,
// then the drags, the bolt helper and the shared swing.
void WheelWorkClip::distory() {
    MusicController::getInstance().stopSound("Caluo");
    m_pullPress.reset();
    m_pullMove.reset();
    m_pullRelease.reset();
    m_newTyre.disarm();
    m_hint.stop();
    // Whatever of the work is still there lets go of the pointer.
    if (auto tyre = std::dynamic_pointer_cast<rt::Container>(getChildByName("lunzi2")))
        tyre->stopDrag();
    if (auto hands = std::dynamic_pointer_cast<rt::Container>(getChildByName("hands")))
        hands->stopDrag();
    endBoltPhase();
    ShakeHelp::getInstance().stop();
}

}  // namespace sudrovan
