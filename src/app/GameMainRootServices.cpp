/*
 * Answers the requests that steps and scenes make of the root, using the ad, rating and
 * second-network objects that `startServices` sets up. Each of those may still be null, so they
 * are tested before use.
 */
#include "app/AdController.h"
#include "app/GameMain.h"
#include "app/InterstitialNet.h"
#include "app/RatePrompt.h"
#include "webgame/interfaces/HomeAdvert.h"

namespace sudrovan {

namespace {

// The root's ad controller as the home screen sees it; the controller sends the outcome events
// itself, so it is the event source too.
class RootAdvert : public HomeAdvert {
  public:
    // The methods use the controller unchecked, so it must not be null; `homeAdvert` makes sure of
    // that.
    explicit RootAdvert(std::shared_ptr<AdController> ads) : m_ads(std::move(ads)) {}
    bool isSupported() override { return m_ads->isSupported(); }
    void showInterstitialAd(bool withLoadingScreen) override {
        m_ads->showInterstitialAd(withLoadingScreen);
    }
    rt::EventDispatcher& events() override { return *m_ads; }

  private:
    std::shared_ptr<AdController> m_ads;
};

}  // namespace

void GameMain::holdForAdvert(bool held) {
    if (held) {
        activateSound(false);
        preloaderActive = true;
    } else {
        preloaderActive = false;
        activateSound(true);
    }
}

// Each call makes a new wrapper, but all share the one controller and keep it alive while they are
// held.
std::shared_ptr<HomeAdvert> GameMain::homeAdvert() {
    if (!ads)
        return nullptr;
    return std::make_shared<RootAdvert>(ads);
}

void GameMain::homeVisited() {
    if (ads && ads->isSupported() && ratePrompt) {
        // The conditions are tested before this visit is counted, so it can only affect the next
        // one.
        if (ratePrompt->areRatingConditionsMet() && !ratePrompt->didRateCurrentVersion())
            ratePrompt->showRatingDialog();
        ratePrompt->incrementEventCounter();
    }
    countPlay += 1;
}

void GameMain::showPhotoInterstitial() {
    if (!ads || !ads->isSupported())
        return;
    // The second network's closed, dismissed and failed events clear this flag again.
    interstitialShowing = true;
    ads->setVisibility(false);
    if (interstitialNet)
        interstitialNet->showInterstitial();
}

}  // namespace sudrovan
