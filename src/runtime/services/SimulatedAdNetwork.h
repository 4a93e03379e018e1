#pragma once
// The first ad network simulated on the desktop (`--simulate-services`): loads succeed after half
// a second unless "fail next load" was chosen; an interstitial is a full-stage panel that can be
// closed, can "leave the application" (the game goes to the background until "back to the game"),
// or can make the next load fail. Owned by the program's start-up.
#include <memory>

#include "runtime/events/Listener.h"
#include "runtime/services/AdNetwork.h"
#include "runtime/time/TimerHandle.h"

namespace rt {

class Stage;
class Container;

class SimulatedAdNetwork final : public AdNetwork {
  public:
    static constexpr double LOAD_MS = 500;

    explicit SimulatedAdNetwork(Stage& stage);
    ~SimulatedAdNetwork() override;

    bool isSupported() const override { return true; }
    void initialise(const std::string& androidBanner, const std::string& iosBanner) override;
    void setChildDirected(bool) override {}
    std::vector<std::string> currentTestDeviceIds() const override { return {"desktop"}; }
    void enableTestDeviceIds(const std::vector<std::string>&) override {}
    void showBanner(BannerSize size, BannerEdge edge) override;
    void destroyBanner() override;
    void refreshBanner() override {}
    bool setBannerVisibility(bool visible) override;
    bool loadInterstitial(const std::string& androidUnit, bool showWhenLoaded,
                          const std::string& iosUnit) override;
    bool isInterstitialReady() const override { return m_ready; }
    void showPendingInterstitial() override;

    void failNextLoad() { m_failNext = true; }

  private:
    void present();
    void dismiss();
    void leave();
    void keepOnTop();

    Stage& m_stage;
    bool m_ready = false;
    bool m_failNext = false;
    bool m_loading = false;
    TimerHandle m_timeout;
    std::shared_ptr<Container> m_panel, m_banner;
    Listener m_onFrame;
};

}  // namespace rt
