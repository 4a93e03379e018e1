#pragma once
// A test double of the first ad network: records every call and lets a test send each of the
// network's events and choose each failure. Owned by the test.
#include <string>
#include <vector>

#include "runtime/services/AdNetwork.h"

namespace rt {

class TestAdNetwork final : public AdNetwork {
  public:
    struct Load {
        std::string androidUnit, iosUnit;
        bool showWhenLoaded;
    };
    struct Banner {
        BannerSize size;
        BannerEdge edge;
    };

    // --- choices of the test
    bool supported = true;
    bool refuseLoads = false;  // loadInterstitial fails at once
    bool bannerLoaded = true;  // setBannerVisibility fails while false
    bool ready = false;        // an interstitial waits to be shown

    // --- what the controller asked
    std::vector<std::string> initialisedWith;  // banner units
    std::vector<bool> childDirected;
    std::vector<std::string> enabledTestIds;
    std::vector<Load> loads;
    std::vector<Banner> banners;
    std::vector<bool> visibilityCalls;
    int shows = 0, destroys = 0, refreshes = 0;

    // --- the network's events
    void sendReceived() {
        ready = true;
        AdNetworkEvent e(adnet::RECEIVED, "", 320, 480);
        dispatchEvent(e);
    }
    void sendFailed(std::string reason = "no fill") {
        AdNetworkEvent e(adnet::FAILED_TO_RECEIVE, std::move(reason));
        dispatchEvent(e);
    }
    void sendPresented() { dispatchEvent(adnet::SCREEN_PRESENTED); }
    void sendDismissed() { dispatchEvent(adnet::SCREEN_DISMISSED); }
    void sendLeave() { dispatchEvent(adnet::LEAVE_APPLICATION); }

    bool isSupported() const override { return supported; }
    void initialise(const std::string& android, const std::string& ios) override {
        initialisedWith = {android, ios};
    }
    void setChildDirected(bool on) override { childDirected.push_back(on); }
    std::vector<std::string> currentTestDeviceIds() const override { return {"test-device"}; }
    void enableTestDeviceIds(const std::vector<std::string>& ids) override { enabledTestIds = ids; }
    void showBanner(BannerSize size, BannerEdge edge) override { banners.push_back({size, edge}); }
    void destroyBanner() override { ++destroys; }
    void refreshBanner() override { ++refreshes; }
    bool setBannerVisibility(bool visible) override {
        visibilityCalls.push_back(visible);
        return bannerLoaded;
    }
    bool loadInterstitial(const std::string& android, bool showWhenLoaded,
                          const std::string& ios) override {
        if (refuseLoads)
            return false;
        loads.push_back({android, ios, showWhenLoaded});
        return true;
    }
    bool isInterstitialReady() const override { return ready; }
    void showPendingInterstitial() override {
        ++shows;
        ready = false;
    }
};

}  // namespace rt
