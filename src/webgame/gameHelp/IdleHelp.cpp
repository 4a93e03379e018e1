/*
 * Counts the frames since the last input and, from that count alone, decides when the target
 * starts to pulse and when a hand appears by it. Input, a new target or a target out of sight
 * clears the help and sets the count to zero. The target's scales are borrowed while it pulses,
 * and are given back whenever the help is put away.
 */
#include "webgame/gameHelp/IdleHelp.h"

#include <cmath>
#include <numbers>

#include "runtime/display/Stage.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

namespace {
constexpr int PULSE_FRAMES = 20;  // one grow and shrink
constexpr double PULSE_GROW = 0.08;
constexpr double HAND_GAP = 6;
}  // namespace

void IdleHelp::setTarget(const std::shared_ptr<rt::DisplayObject>& target) {
    if (target == m_target.lock())
        return;
    // Before the target is replaced, as the saved scales belong to the old one.
    putAway();
    m_target = target;
    m_idleFrames = 0;
}

void IdleHelp::input() {
    putAway();
    m_idleFrames = 0;
}

void IdleHelp::tick() {
    auto target = m_target.lock();
    if (!target || !target->visibleOnStage()) {
        putAway();
        m_idleFrames = 0;
        return;
    }
    ++m_idleFrames;
    // Met once in each wait, so the saved scales are those from before the first pulse and not a
    // swollen size.
    if (m_idleFrames == PULSE_AFTER) {
        m_pulsing = true;
        m_baseScaleX = target->scaleX();
        m_baseScaleY = target->scaleY();
    }
    if (m_pulsing)
        pulse();
    if (m_idleFrames == HAND_AFTER)
        showHand(*target);
}

void IdleHelp::pulse() {
    auto target = m_target.lock();
    // Frame 72 gives phase 0 and no growth, frame 82 phase 0.5 and the full 1.08, frame 92 is back
    // at 0.
    const double phase = double((m_idleFrames - PULSE_AFTER) % PULSE_FRAMES) / PULSE_FRAMES;
    const double grow = 1 + PULSE_GROW * std::sin(std::numbers::pi * phase);
    target->setScaleX(m_baseScaleX * grow);
    target->setScaleY(m_baseScaleY * grow);
}

// The hand's fingertip (the top of its drawing) just below the target, or above it upside down
// when there is no room below.
void IdleHelp::showHand(rt::DisplayObject& target) {
    rt::Stage* stage = target.stage();
    auto* library = stage ? stage->platform().library : nullptr;
    if (!library || !library->has("Tip"))
        return;
    m_hand = library->create("Tip");
    if (!m_hand)
        return;
    m_hand->setName("idleHand");
    m_hand->setMouseEnabled(false);
    if (auto* c = dynamic_cast<rt::Container*>(m_hand.get()))
        c->setMouseChildren(false);
    stage->addChild(m_hand);
    const rt::Rect aim = target.getBounds(nullptr);
    const rt::Rect hand = m_hand->getBounds(nullptr);
    const double cx = aim.x + aim.width / 2;
    if (aim.bottom() + HAND_GAP + hand.height <= stage->stageHeight()) {
        // Subtracting the drawing's own top puts the fingertip on the gap: with the target's
        // bottom at 500 and hand.y at -10, the hand goes to 516 and its tip to 506.
        m_hand->setPosition(cx - (hand.x + hand.width / 2), aim.bottom() + HAND_GAP - hand.y);
    } else {
        m_hand->setRotation(180);
        // Turned by 180 degrees, offsets from the hand's origin change sign, hence the opposite
        // signs here.
        m_hand->setPosition(cx + (hand.x + hand.width / 2), aim.top() - HAND_GAP + hand.y);
    }
}

void IdleHelp::putAway() {
    if (m_pulsing)
        if (auto target = m_target.lock()) {
            target->setScaleX(m_baseScaleX);
            target->setScaleY(m_baseScaleY);
        }
    m_pulsing = false;
    if (m_hand && m_hand->parent())
        m_hand->parent()->removeChild(*m_hand);
    m_hand.reset();
}

}  // namespace sudrovan
