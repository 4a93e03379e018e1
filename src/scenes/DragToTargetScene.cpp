/*
 * Lets a clip wait on scripted frames until a drag or a tap sends its timeline on.
 * onOneTargetDownUp stops the clip and arms m_carry, whose callbacks lead through pickUp to either
 * dropSucceeded, which plays on from the next frame, or sendHome, which restores the resting state
 * for another try. m_current holds the piece from pick-up to drop or return; m_follower, when set,
 * is what moves in its place. distory ends whatever is under way.
 */
#include "scenes/DragToTargetScene.h"

#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/PressAnswer.h"
#include "webgame/gameHelp/ShakeHelp.h"

namespace sudrovan {

DragToTargetScene::DragToTargetScene(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {}

// Frames count from 1 here but addFrameScript takes them from 0: onFrame(5, ...) registers index
// 4.
void DragToTargetScene::onFrame(int frame, std::function<void()> script) {
    // A frame script runs on the stage: the stage the scene's end comes back to is known from
    // its first one on.
    addFrameScript(frame - 1, [this, script = std::move(script)] {
        theStage();
        script();
    });
}

void DragToTargetScene::finish() {
    stop();
    if (auto* host = parent()) {
        // A listener of END_OK may let go of the host; this reference keeps it alive until the
        // dispatch returns.
        auto keep = host->shared_from_this();
        host->dispatchEvent(END_OK);
    }
}

std::shared_ptr<rt::Container> DragToTargetScene::childContainer(const std::string& name) const {
    return part<rt::Container>(name);
}

rt::Stage* DragToTargetScene::theStage() {
    if (rt::Stage* s = stage()) {
        m_lastStage = std::static_pointer_cast<rt::Stage>(s->self());
        return s;
    }
    // Held weakly, so the scene does not prolong the stage's life; null if it was never on a stage
    // or the stage is gone, so callers must check.
    return m_lastStage.lock().get();
}

void DragToTargetScene::setTipShadow(const std::string& piece, bool shown) {
    if (auto tip = getChildByName("tip"))
        tip->setVisible(shown);
    if (auto tip2 = getChildByName("tip2"))
        tip2->setVisible(!shown);
    if (auto shadow = getChildByName(piece + "_shadow"))
        shadow->setVisible(shown);
}

void DragToTargetScene::onOneTargetDownUp(const std::string& piece, const std::string& follower) {
    stop();
    m_follower = follower.empty() ? nullptr : childContainer(follower);
    if (m_follower) {
        // Homes are the positions at arming time, read before a drag can move anything.
        m_followerHome = {m_follower->x(), m_follower->y()};
        // Presses must reach the piece beneath it, whatever the follower is made of.
        m_follower->setMouseEnabled(false);
        m_follower->setMouseChildren(false);
    }
    auto armed = childContainer(piece);
    if (!armed)
        return;
    m_pieceName = piece;
    m_pieceHome = {armed->x(), armed->y()};
    // pickUp brings the dragged object to the top; this index lets sendHome restore the piece's
    // place in the stack.
    m_pieceDepth = getChildIndex(*armed);
    armed->setMouseChildren(false);
    armed->setButtonMode(true);
    auto hit = getChildByName("hit");
    m_carry.arm(armed, hit, CarryGesture::Reach::OnTheWay,
                {.pickUp = [this] { pickUp(); },
                 .reached = [this] { dropSucceeded(); },
                 .goHome = [this] { sendHome(); },
                 // What the child sees of the piece is the tool, when it has one.
                 .notYet =
                     [this, piece = std::weak_ptr<rt::Container>(armed)] {
                         // The piece is captured weakly so the stored callback does not own it;
                         // m_follower is read when the callback runs.
                         pressAnswer::notYet(m_follower ? m_follower : piece.lock());
                     }});
    setTipShadow(piece, true);
    if (hit)
        m_pathHint.start(getChildByName("tip"), armed, hit);
}

void DragToTargetScene::pickUp() {
    m_current = childContainer(m_pieceName);
    if (!m_current)
        return;
    setTipShadow(m_pieceName, false);
    rt::Container& dragged = m_follower ? *m_follower : *m_current;
    // Without a tool the piece itself travels, so its own animation is halted; with one the piece
    // stays put and is left running.
    if (!m_follower)
        if (auto* clip = dynamic_cast<rt::Clip*>(m_current.get()))
            clip->stop();
    bringToTop(dragged);
    pressAnswer::answer(nullptr, FeedbackSound::PICK_UP);
    if (rt::Stage* s = theStage())
        pressAnswer::sparkle(*s, s->pointer());
    dragged.startDrag(true);
}

void DragToTargetScene::dropSucceeded() {
    // Holds the scene alive in case the jump at the end makes its owner drop it.
    auto keep = shared_from_this();
    m_pathHint.stop();
    if (auto hit = getChildByName("hit"))
        hit->setAlpha(1);
    setTipShadow(m_pieceName, true);
    // m_current is empty if the target is reached with no pick-up before it, so the piece is found
    // by name.
    if (!m_current)
        m_current = childContainer(m_pieceName);
    if (m_current)
        m_current->setMouseEnabled(false);
    if (m_follower) {
        sendFollowerHome();
        m_follower.reset();
    } else if (m_current) {
        // The piece now stands where the work shows it; it follows the pointer no more.
        m_current->stopDrag();
        m_current->setVisible(false);
    }
    // Cleared before the jump, so a script that arms the next drag starts with dragging() false.
    m_current.reset();
    MusicController::getInstance().playSound(FeedbackSound::PUT_DOWN, 1);
    gotoAndPlay(currentFrame() + 1);
}

void DragToTargetScene::sendFollowerHome() {
    m_follower->stopDrag();
    m_follower->setPosition(m_followerHome.x, m_followerHome.y);
}

// Tapped elsewhere, or let go short of the target: it goes back home and wobbles, not yet.
void DragToTargetScene::sendHome() {
    if (m_follower)
        sendFollowerHome();
    if (!m_current)
        return;
    setTipShadow(m_pieceName, true);
    if (!m_follower) {
        m_current->stopDrag();
        // The index is clamped because children may have gone meanwhile: a remembered 7 with 5
        // children left becomes 4.
        if (m_current->parent() == this)
            setChildIndex(*m_current, std::min(m_pieceDepth, numChildren() - 1));
    }
    m_current->setPosition(m_pieceHome.x, m_pieceHome.y);
    pressAnswer::notYet(m_current);
    m_current.reset();
}

void DragToTargetScene::onGoToTimeline(const std::string& child, const char* sound) {
    stop();
    auto target = childContainer(child);
    if (!target)
        return;
    target->setButtonMode(true);
    std::weak_ptr<rt::Container> tapped = target;
    m_tap = rt::listen(*target, rt::events::MOUSE_DOWN, [this, sound, tapped] {
        auto keep = shared_from_this();
        pressAnswer::answer(tapped.lock(), sound);
        // Dropped before play, so a second press cannot start the clip again and a tap armed by a
        // later frame is not wiped.
        m_tap.reset();
        play();
    });
}

void DragToTargetScene::distory() {
    m_carry.disarm();
    m_pathHint.stop();
    if (m_current)
        m_current->stopDrag();
    if (m_follower)
        m_follower->stopDrag();
    m_current.reset();
    m_follower.reset();
    m_tap.reset();
    ShakeHelp::getInstance().stop();
    // Uses the last known stage too, so the pointer returns even when the scene has already been
    // taken off.
    if (rt::Stage* s = theStage())
        s->setCursorVisible(true);
    stop();
}

}  // namespace sudrovan
