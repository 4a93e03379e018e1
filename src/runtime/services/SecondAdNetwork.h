#pragma once
// The second ad network's plugin: interstitials and a more-apps page, by location. It is started
// only on Android and iOS; events are sent on the plugin (names in rt::adnet2). Owned by the
// program's start-up.
#include <string>

#include "runtime/events/EventDispatcher.h"

namespace rt {

class Stage;

namespace adnet2 {
inline constexpr const char* DEFAULT_LOCATION = "Default";
inline constexpr const char* INITIALISED = "net2Initialised";
inline constexpr const char* INTERSTITIAL_CLOSED = "net2InterstitialClosed";
inline constexpr const char* INTERSTITIAL_DISMISSED = "net2InterstitialDismissed";
inline constexpr const char* INTERSTITIAL_CLICKED = "net2InterstitialClicked";
inline constexpr const char* INTERSTITIAL_FAILED = "net2InterstitialFailed";
inline constexpr const char* MORE_APPS_CLOSED = "net2MoreAppsClosed";
inline constexpr const char* MORE_APPS_DISMISSED = "net2MoreAppsDismissed";
inline constexpr const char* MORE_APPS_CLICKED = "net2MoreAppsClicked";
inline constexpr const char* MORE_APPS_FAILED = "net2MoreAppsFailed";
}  // namespace adnet2

enum class MobilePlatform { Android, IOS, Other };

class SecondAdNetwork : public EventDispatcher {
  public:
    virtual MobilePlatform platform() const = 0;
    virtual void start(Stage& stage, const std::string& appId, const std::string& signature) = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual bool hasInterstitial(const std::string& location) const = 0;
    virtual void showInterstitial(const std::string& location) = 0;
    virtual void setAutoCacheAds(bool on) = 0;
    virtual void cacheMoreApps(const std::string& location) = 0;
    virtual void showMoreApps(const std::string& location) = 0;
};

// Neither Android nor iOS: the game never starts it.
class UnsupportedSecondAdNetwork final : public SecondAdNetwork {
  public:
    MobilePlatform platform() const override { return MobilePlatform::Other; }
    void start(Stage&, const std::string&, const std::string&) override {}
    void cacheInterstitial(const std::string&) override {}
    bool hasInterstitial(const std::string&) const override { return false; }
    void showInterstitial(const std::string&) override {}
    void setAutoCacheAds(bool) override {}
    void cacheMoreApps(const std::string&) override {}
    void showMoreApps(const std::string&) override {}
};

}  // namespace rt
