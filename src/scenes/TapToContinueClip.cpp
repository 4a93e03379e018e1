#include "scenes/TapToContinueClip.h"

#include "runtime/application/Application.h"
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
    std::weak_ptr<TapToContinueClip> weak = m_self;
    if (auto* app = rt::Application::current())
        m_timer = app->scheduler().setTimeout(
            [weak] {
                if (auto s = weak.lock())
                    s->arm();
            },
            ARM_MS);
    // Taken away without its teardown: nothing of it may act later.
    m_removed = attachScene(m_buttons, m_self.lock(), &TapToContinueClip::release);
}

void TapToContinueClip::arm() {
    m_timer = 0;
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
    if (m_timer)
        if (auto* app = rt::Application::current())
            app->scheduler().clear(m_timer);
    m_timer = 0;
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
