#pragma once
// The first ad network's extension: banners and interstitials. Events are sent on the network
// object itself (names in rt::adnet); those that carry a reason or a size are AdNetworkEvents.
// Owned by the program's start-up; UnsupportedAdNetwork stands for it where it does not exist.
#include <string>
#include <vector>

#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

namespace adnet {
inline constexpr const char* FAILED_TO_RECEIVE = "adFailedToReceive";
inline constexpr const char* RECEIVED = "adReceived";
inline constexpr const char* SCREEN_PRESENTED = "adScreenPresented";
inline constexpr const char* SCREEN_DISMISSED = "adScreenDismissed";
inline constexpr const char* LEAVE_APPLICATION = "adLeaveApplication";
}  // namespace adnet

class AdNetworkEvent : public Event {
  public:
    AdNetworkEvent(std::string type, std::string reason, double width = 0, double height = 0)
        : Event(std::move(type)), m_reason(std::move(reason)), m_width(width), m_height(height) {}
    const std::string& reason() const { return m_reason; }
    double width() const { return m_width; }
    double height() const { return m_height; }

  private:
    std::string m_reason;
    double m_width, m_height;
};

enum class BannerSize { Smart, Leaderboard, Standard };
enum class BannerEdge { Top, Bottom };

class AdNetwork : public EventDispatcher {
  public:
    virtual bool isSupported() const = 0;
    // The extension picks the unit of the platform it runs on.
    virtual void initialise(const std::string& androidBannerUnit,
                            const std::string& iosBannerUnit) = 0;
    virtual void setChildDirected(bool childDirected) = 0;
    virtual std::vector<std::string> currentTestDeviceIds() const = 0;
    virtual void enableTestDeviceIds(const std::vector<std::string>& ids) = 0;
    // Banners are always centred horizontally.
    virtual void showBanner(BannerSize size, BannerEdge edge) = 0;
    virtual void destroyBanner() = 0;
    virtual void refreshBanner() = 0;
    // False when no banner is loaded.
    virtual bool setBannerVisibility(bool visible) = 0;
    // False when the request is refused at once. With `showWhenLoaded` the extension opens the
    // interstitial by itself as soon as it has loaded.
    virtual bool loadInterstitial(const std::string& androidUnit, bool showWhenLoaded,
                                  const std::string& iosUnit) = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showPendingInterstitial() = 0;
};

// A platform without the network (the desktop): nothing works and nothing is ever sent.
class UnsupportedAdNetwork final : public AdNetwork {
  public:
    bool isSupported() const override { return false; }
    void initialise(const std::string&, const std::string&) override {}
    void setChildDirected(bool) override {}
    std::vector<std::string> currentTestDeviceIds() const override { return {}; }
    void enableTestDeviceIds(const std::vector<std::string>&) override {}
    void showBanner(BannerSize, BannerEdge) override {}
    void destroyBanner() override {}
    void refreshBanner() override {}
    bool setBannerVisibility(bool) override { return false; }
    bool loadInterstitial(const std::string&, bool, const std::string&) override { return false; }
    bool isInterstitialReady() const override { return false; }
    void showPendingInterstitial() override {}
};

}  // namespace rt
