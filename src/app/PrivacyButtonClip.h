#pragma once
// The home screen's privacy button (library symbol "privacy_6"): a press opens the privacy window
// over the button's parent. Owned by the frame that places it.
#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class PrivacyButtonClip : public rt::Clip {
  public:
    explicit PrivacyButtonClip(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "PrivacyButtonClip"; }

  private:
    rt::Subscription m_onDown;
};

}  // namespace sudrovan
