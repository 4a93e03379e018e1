#include "app/AdController.h"
#include "app/GameMain.h"
#include "webgame/interfaces/HomeAdvert.h"

namespace sudrovan {

namespace {

// The root's ad controller as the home screen sees it; the controller sends the outcome events
// itself, so it is the event source too.
class RootAdvert : public HomeAdvert {
  public:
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

std::shared_ptr<HomeAdvert> rootHomeAdvert(GameMain& root) {
    if (!root.ads)
        return nullptr;
    return std::make_shared<RootAdvert>(root.ads);
}

}  // namespace sudrovan
