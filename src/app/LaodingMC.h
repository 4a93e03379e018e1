#pragma once
// The loading clip "TMC" of the main stage clip: when its frame is entered it shows an interstitial
// behind the ad controller's loading screen, with the game muted, and removes itself once the
// advert is dismissed or failed. Owned by its frame of the main stage clip.
#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class AdController;

class LaodingMC : public rt::Clip {
  public:
    explicit LaodingMC(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "LaodingMC"; }

  private:
    void frameOne();
    void onEnd();

    std::weak_ptr<AdController> m_ads;
    rt::SubscriptionSet m_advertEnd;
};

}  // namespace sudrovan
