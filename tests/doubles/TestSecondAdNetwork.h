#pragma once
// A test double of the second ad network: a chosen platform, recorded calls, events on request.
// Owned by the test.
#include <string>
#include <vector>

#include "runtime/services/SecondAdNetwork.h"

namespace rt {

class TestSecondAdNetwork final : public SecondAdNetwork {
  public:
    MobilePlatform kind = MobilePlatform::Android;
    std::vector<std::string> startedWith;  // app id, signature of the last start
    int starts = 0;
    std::vector<std::string> cachedInterstitials, cachedMoreApps, shownInterstitials, shownMoreApps;
    std::vector<bool> autoCache;

    void send(const char* type) { dispatchEvent(type); }

    MobilePlatform platform() const override { return kind; }
    void start(Stage&, const std::string& appId, const std::string& signature) override {
        ++starts;
        startedWith = {appId, signature};
    }
    void cacheInterstitial(const std::string& l) override { cachedInterstitials.push_back(l); }
    bool hasInterstitial(const std::string&) const override { return true; }
    void showInterstitial(const std::string& l) override { shownInterstitials.push_back(l); }
    void setAutoCacheAds(bool on) override { autoCache.push_back(on); }
    void cacheMoreApps(const std::string& l) override { cachedMoreApps.push_back(l); }
    void showMoreApps(const std::string& l) override { shownMoreApps.push_back(l); }
};

}  // namespace rt
