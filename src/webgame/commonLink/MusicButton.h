#pragma once
// The music on/off button: frame 1 shows the speaker with waves (on), frame 2 crossed out (off).
// Writes the switch when first shown (which starts the music) and flips it when tapped.
#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class MusicButton : public rt::Clip {
  public:
    explicit MusicButton(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "MusicButton"; }

    static constexpr int ON_FRAME = 1;
    static constexpr int OFF_FRAME = 2;
    // Sent on the stage when a button flips the switch: every button on show follows it.
    static constexpr const char* SWITCHED = "musicSwitched";

  private:
    void showState();

    bool m_shown = false;
    rt::SubscriptionSet m_listening;
    rt::Subscription m_onSwitch;
};

}  // namespace sudrovan
