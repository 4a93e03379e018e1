#include "scenes/TapToContinueClip.h"

#include "runtime/events/EventTypes.h"
#include "webgame/DataVo.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/gameHelp/PressAnswer.h"

namespace sudrovan {

TapToContinueClip::TapToContinueClip(std::shared_ptr<const rt::Timeline> timeline)
    : SceneClip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
}

void TapToContinueClip::start() {
    if (!begin())
        return;
    gotoAndStop(DataVo::petNo);
    after(ARM_MS, [this] { arm(); });
}

void TapToContinueClip::arm() {
    stop();
    auto aaa = part<rt::Container>("aaa");
    if (!aaa)
        return;
    aaa->setButtonMode(true);
    m_tap = rt::listen(*aaa, rt::events::CLICK, [this] { onTap(); });
}

void TapToContinueClip::onTap() {
    m_tap.reset();
    // The engine starts with the tap and runs on through the white-out; the scene still ends at
    // once.
    pressAnswer::answer(part("aaa"), FeedbackSound::ENGINE_START);
    distory();
}

void TapToContinueClip::release() {
    m_tap.reset();
}

}  // namespace sudrovan
