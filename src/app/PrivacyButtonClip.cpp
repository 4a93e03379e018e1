/*
 * Turns the whole clip into one button that opens the privacy policy inside its current parent;
 * without a parent a press does nothing.
 */
#include "app/PrivacyButtonClip.h"

#include "app/PrivacyPolicy.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

PrivacyButtonClip::PrivacyButtonClip(std::shared_ptr<const rt::Timeline> timeline)
    : rt::Clip(std::move(timeline)) {
    setButtonMode(true);
    setMouseChildren(false);
    m_onDown = rt::listen(*this, rt::events::MOUSE_DOWN, [this] {
        if (auto* p = parent())
            PrivacyPolicy::INS().show(*p);
    });
}

}  // namespace sudrovan
