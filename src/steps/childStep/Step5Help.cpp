/*
 * Runs five bolt animations in a fixed order, one per accepted tap, while the clip's timeline
 * stands still. setData stops the clip, listens to the bolts and hands out the tool; onBoltTap
 * starts a turn and boltDone ends it, counts it and frees the way for the next tap. m_running
 * spans the time between those two, and m_index counts finished bolts and names the next. The
 * fifth boltDone disposes the phase and lets the clip play on.
 */
#include "steps/childStep/Step5Help.h"

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/PressAnswer.h"
#include "webgame/gameHelp/ShakeHelp.h"
#include "webgame/utils/FrameUtils.h"

namespace sudrovan {

void Step5Help::systemPointer(bool shown) {
    if (auto stage = m_stage.lock())
        stage->setCursorVisible(shown);
}

// One object serves one phase: m_index and m_disposed are not set back here, so a second phase
// needs a new object.
void Step5Help::setData(const std::shared_ptr<rt::Clip>& clip) {
    if (!clip)
        return;
    m_clip = clip;
    if (rt::Stage* stage = clip->stage())
        m_stage = std::static_pointer_cast<rt::Stage>(stage->self());
    clip->stop();
    for (const char* name : BOLT_NAMES)
        if (auto bolt = std::dynamic_pointer_cast<rt::Container>(clip->getChildByName(name))) {
            bolt->setMouseEnabled(true);
            bolt->setMouseChildren(false);
            bolt->setButtonMode(true);
            m_taps.listen(*bolt, rt::events::CLICK, [this] { onBoltTap(); });
        }
    if (auto hands = std::dynamic_pointer_cast<rt::Container>(clip->getChildByName("hands"))) {
        m_hands = hands;
        hands->startDrag(true);
        // The item sits under the pointer, so it must not take the mouse itself, or it would catch
        // the taps meant for the bolts.
        hands->setMouseEnabled(false);
        hands->setMouseChildren(false);
        systemPointer(false);
        CursorManager::getInstance().addHandsItem(hands);
        ShakeHelp::getInstance().setShakeData(hands);
    }
}

void Step5Help::showHands(bool shown) {
    if (auto hands = m_hands.lock())
        hands->setVisible(shown);
}

void Step5Help::onBoltTap() {
    auto clip = m_clip.lock();
    // The index test also keeps BOLT_NAMES from being read past its end: after five bolts m_index
    // is 5 and the last valid index is 4.
    if (m_disposed || !clip || m_index >= BOLTS)
        return;
    if (m_running) {
        // The bolt before is still turning.
        MusicController::getInstance().playSound(FeedbackSound::NOT_YET, 1);
        return;
    }
    m_running = true;
    // Whichever bolt was tapped, the next one of the order comes.
    const std::string name = BOLT_NAMES[static_cast<size_t>(m_index)];
    auto bolt = std::dynamic_pointer_cast<rt::Container>(clip->getChildByName(name));
    // With m_index 2 the name is "mc3"; substr(2) leaves "3", so the part "k3" is taken off the
    // clip.
    if (auto part = clip->getChildByName("k" + name.substr(2)))
        clip->removeChild(*part);
    auto inner = bolt ? std::dynamic_pointer_cast<rt::Clip>(bolt->getChildByName("mc")) : nullptr;
    // A bolt that is missing or has no "mc" clip counts as done at once; otherwise m_running would
    // stay true and each later tap would be refused.
    if (!inner) {
        boltDone(bolt, nullptr);
        return;
    }
    bolt->setAlpha(1);
    pressAnswer::answer(nullptr, FeedbackSound::RATCHET);
    // The bolt's x and y are in the clip's coordinates, so it is the clip that converts them for
    // the stage.
    if (rt::Stage* stage = clip->stage())
        pressAnswer::sparkle(*stage, clip->localToGlobal({bolt->x(), bolt->y()}));
    showHands(false);
    inner->setAlpha(1);
    clip->bringToTop(*bolt);
    // The action lives in the bolt's own frame script: holding the bolt or its clip strongly
    // would keep both alive for ever once the scene is left in the middle of the turn.
    std::weak_ptr<Step5Help> self = weak_from_this();
    std::weak_ptr<rt::DisplayObject> weakBolt = bolt;
    std::weak_ptr<rt::Clip> weakInner = inner;
    // Set before gotoAndPlay, so that even a very short turn cannot reach its last frame without
    // the handler.
    FrameUtils::frameHandler(inner, inner->totalFrames() - 1,
                             HandlerAction([self, weakBolt, weakInner] {
                                 if (auto s = self.lock())
                                     s->boltDone(weakBolt.lock(), weakInner.lock());
                             }));
    inner->gotoAndPlay(2);
}

void Step5Help::boltDone(const std::shared_ptr<rt::DisplayObject>& bolt,
                         const std::shared_ptr<rt::Clip>& inner) {
    // A turn may still reach its end after dispose; it must not count or show the tool again.
    if (m_disposed)
        return;
    if (inner)
        inner->stop();
    if (bolt)
        bolt->setVisible(false);
    showHands(true);
    m_running = false;
    ++m_index;
    if (m_index >= BOLTS) {
        auto clip = m_clip.lock();
        dispose();
        if (clip)
            clip->play();
    }
}

void Step5Help::dispose() {
    if (m_disposed)
        return;
    m_disposed = true;
    m_taps.clear();
    if (auto clip = m_clip.lock())
        for (const char* name : BOLT_NAMES)
            if (auto bolt = clip->getChildByName(name))
                clip->removeChild(*bolt);
    if (auto hands = m_hands.lock())
        hands->stopDrag();
    // Goes through m_stage, not through the clip, which may have left the stage by now.
    systemPointer(true);
    CursorManager::getInstance().addHandsItem(nullptr);
    ShakeHelp::getInstance().stop();
}

}  // namespace sudrovan
