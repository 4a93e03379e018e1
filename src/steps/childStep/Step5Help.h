#pragma once
// The bolt phase of a wheel change, set on the work clip twice (bolts off, bolts on): every tap on
// one of the bolts "mc1".."mc5" works the next bolt of the fixed order, one bolt animation at a
// time, while the hand item "hands" follows the pointer; after the fifth the clip plays on.
// Owned by the work clip; holds the clip weakly.
#include <array>
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "steps/childStep/IProgressChild.h"

namespace sudrovan {

class Step5Help : public IProgressChild, public std::enable_shared_from_this<Step5Help> {
  public:
    static constexpr int BOLTS = 5;
    static constexpr std::array<const char*, BOLTS> BOLT_NAMES{"mc1", "mc2", "mc3", "mc4", "mc5"};

    void setData(const std::shared_ptr<rt::Clip>& clip) override;
    // Ends the phase: the bolts go, the hand item is cleared, the pointer shows. Bears a second
    // call.
    void dispose() override;

    int boltsDone() const { return m_index; }
    bool running() const { return m_running; }

  private:
    void onBoltTap();
    void boltDone(const std::shared_ptr<rt::DisplayObject>& bolt,
                  const std::shared_ptr<rt::Clip>& inner);
    void showHands(bool shown);

    void systemPointer(bool shown);

    std::weak_ptr<rt::Clip> m_clip;
    // The clip's stage when the phase began: the pointer shows there again even when the phase
    // ends with the clip already gone from it.
    std::weak_ptr<rt::Stage> m_stage;
    std::weak_ptr<rt::Container> m_hands;
    int m_index = 0;
    bool m_running = false;
    bool m_disposed = false;
    rt::SubscriptionSet m_taps;
};

}  // namespace sudrovan
