#pragma once
// What the home screen's play button needs of the first ad network: whether it works here, an
// interstitial behind a loading screen, and the events that tell how it ended. The root's ad
// controller is reached through the root's services; tests hand the step a stand-in instead.
#include <functional>
#include <memory>

#include "runtime/events/EventDispatcher.h"

namespace sudrovan {

class IRootServices;

class HomeAdvert {
  public:
    static constexpr const char* SCREEN_DISMISSED = "SCREEN_DISMISSED";
    static constexpr const char* FAILED_LOAD = "FAILED_LOAD";

    virtual ~HomeAdvert() = default;
    virtual bool isSupported() = 0;
    virtual void showInterstitialAd(bool withLoadingScreen) = 0;
    // Sends SCREEN_DISMISSED and FAILED_LOAD.
    virtual rt::EventDispatcher& events() = 0;
};

using HomeAdvertSource = std::function<std::shared_ptr<HomeAdvert>(IRootServices&)>;

}  // namespace sudrovan
