/*
 * Renders a slider event as one line of text, with `cancelable` written as a constant because the
 * constructor passes false for it.
 */
#include "webgame/component/SliderEvent.h"

#include "webgame/common/BusEvent.h"

namespace sudrovan {

std::string SliderEvent::toString() const {
    auto flag = [](bool b) { return b ? std::string("true") : std::string("false"); };
    return "[SliderEvent type=\"" + type() + "\" value=" + busValueText(m_value) +
           " bubbles=" + flag(bubbles()) +
           " cancelable=false keyCode=" + std::to_string(m_keyCode) + " triggerEvent=\"" +
           m_triggerEvent + "\" clickTarget=\"" + m_clickTarget + "\"]";
}

}  // namespace sudrovan
