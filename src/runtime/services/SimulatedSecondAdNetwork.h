#pragma once
// The second ad network simulated on the desktop (`--simulate-services`): it passes for Android,
// reports itself initialised half a second after its start, loads in half a second, and shows its
// interstitial and more-apps page as full-stage panels that can be closed or tapped (the tap
// leaves the game for the advertiser until "back to the game"). The game's photo screen shows the
// interstitial; two knobs of the simulation, up once the network is initialised, open the more-apps
// page (which no screen of the game asks for) and make the next load fail. Owned by the program's
// start-up.
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "runtime/events/Listener.h"
#include "runtime/services/SecondAdNetwork.h"
#include "runtime/time/TimerHandle.h"

namespace rt {

class Container;

class SimulatedSecondAdNetwork final : public SecondAdNetwork {
  public:
    static constexpr double LOAD_MS = 500;

    explicit SimulatedSecondAdNetwork(Stage& stage);
    ~SimulatedSecondAdNetwork() override;

    MobilePlatform platform() const override { return MobilePlatform::Android; }
    void start(Stage& stage, const std::string& appId, const std::string& signature) override;
    void cacheInterstitial(const std::string& location) override;
    bool hasInterstitial(const std::string& location) const override;
    void showInterstitial(const std::string& location) override;
    void setAutoCacheAds(bool on) override { m_autoCache = on; }
    void cacheMoreApps(const std::string& location) override;
    void showMoreApps(const std::string& location) override;

    // What the more-apps knob does; without it the network shows the page itself. The game puts
    // its own bookkeeping in front of the show here.
    void onMoreAppsRequested(std::function<void()> request) { m_request = std::move(request); }
    void failNextLoad() { m_failNext = true; }

  private:
    void after(double ms, std::function<void()> fn);
    void load(const std::string& location, bool moreApps, bool showWhenLoaded);
    void present(bool moreApps);
    void close(bool moreApps);
    void leave(bool moreApps);
    void removePanel();
    void showKnobs();
    void requestMoreApps();
    void keepOnTop();

    Stage& m_stage;
    bool m_started = false, m_autoCache = false, m_failNext = false;
    std::set<std::string> m_interstitials, m_moreApps;  // cached locations
    std::vector<TimerHandle> m_timeouts;
    std::function<void()> m_request;
    std::shared_ptr<Container> m_panel, m_knobs;
    Listener m_onFrame;
};

}  // namespace rt
