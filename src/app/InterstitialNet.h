#pragma once
// The root's handle of the second ad network once it reported that it is initialised: shows and
// caches its interstitial and more-apps page. Owned by the root (`GameMain::interstitialNet`).
#include <string>

#include "runtime/services/SecondAdNetwork.h"

namespace sudrovan {

class InterstitialNet {
  public:
    explicit InterstitialNet(rt::SecondAdNetwork& network) : m_net(network) {}
    rt::SecondAdNetwork& network() { return m_net; }
    bool hasInterstitial(const std::string& location = rt::adnet2::DEFAULT_LOCATION) const {
        return m_net.hasInterstitial(location);
    }
    void showInterstitial(const std::string& location = rt::adnet2::DEFAULT_LOCATION) {
        m_net.showInterstitial(location);
    }
    void cacheInterstitial(const std::string& location = rt::adnet2::DEFAULT_LOCATION) {
        m_net.cacheInterstitial(location);
    }
    void showMoreApps(const std::string& location = rt::adnet2::DEFAULT_LOCATION) {
        m_net.showMoreApps(location);
    }
    void cacheMoreApps(const std::string& location = rt::adnet2::DEFAULT_LOCATION) {
        m_net.cacheMoreApps(location);
    }

  private:
    rt::SecondAdNetwork& m_net;
};

}  // namespace sudrovan
