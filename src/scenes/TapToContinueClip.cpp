#include "scenes/TapToContinueClip.h"

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/DataVo.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/gameHelp/PressAnswer.h"

namespace sudrovan {

TapToContinueClip::TapToContinueClip(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
}

void TapToContinueClip::start() {
    if (m_state != State::Waiting)
        return;
    m_state = State::Live;
    showSystemPointer();
    gotoAndStop(DataVo::petNo);
    m_self = std::static_pointer_cast<TapToContinueClip>(shared_from_this());
    if (rt::Stage* s = stage())
        m_timer = s->scheduler().setTimeout([this] { arm(); }, ARM_MS);
    // Taken away without its teardown: nothing of it may act later.
    m_removed = attachScene(m_buttons, m_self.lock(), &TapToContinueClip::release);
}

void TapToContinueClip::arm() {
    stop();
    auto aaa = std::dynamic_pointer_cast<rt::Container>(getChildByName("aaa"));
    if (!aaa)
        return;
    aaa->setButtonMode(true);
    std::weak_ptr<TapToContinueClip> weak = m_self;
    m_tap = rt::listen(*aaa, rt::events::CLICK, [weak] {
        if (auto s = weak.lock())
            s->onTap();
    });
}

void TapToContinueClip::onTap() {
    m_tap.reset();
    // The engine starts with the tap and runs on through the white-out; the scene still ends at
    // once.
    pressAnswer::answer(getChildByName("aaa"), FeedbackSound::ENGINE_START);
    distory();
}

void TapToContinueClip::release() {
    m_timer.reset();
    m_tap.reset();
    m_buttons.release();
}

void TapToContinueClip::distory() {
    if (m_state != State::Live)
        return;
    m_state = State::Ended;
    auto keep = m_self.lock();
    release();
    m_removed.reset();
    showSystemPointer();
    m_self.reset();
    askForNextStep();
}

}  // namespace sudrovan
