#pragma once
// The rating-prompt extension: counts launches and events, decides when the rating conditions are
// met, shows a dialog with three answers and remembers whether this version was rated. Events are
// sent on the extension (names in rt::rating). Owned by the program's start-up.
#include <string>

#include "runtime/events/EventDispatcher.h"

namespace rt {

namespace rating {
inline constexpr const char* RATE_CHOSEN = "rateChosen";
inline constexpr const char* LATER_CHOSEN = "rateLaterChosen";
inline constexpr const char* NEVER_CHOSEN = "rateNeverChosen";
inline constexpr const char* NETWORK_UNAVAILABLE = "rateNetworkUnavailable";
inline constexpr const char* DIALOG_SHOWN = "rateDialogShown";
}  // namespace rating

struct RatingTexts {
    std::string title, message, rate, later, never;
};

// The four thresholds: launches and events needed, days since the first launch, and days to
// wait after "later".
struct RatingThresholds {
    int launches = 2, events = 1, days = 0, remindDays = 1;
};

class RatingExtension : public EventDispatcher {
  public:
    virtual bool isSupported() const = 0;
    virtual void create(const std::string& identifier, const RatingTexts& texts,
                        const RatingThresholds& thresholds) = 0;
    virtual void setAutoPrompt(bool on) = 0;
    virtual void reportLaunch() = 0;
    virtual void useAmazonStore() = 0;
    virtual void setInlineStoreView(bool inApp) = 0;
    virtual void incrementEventCounter() = 0;
    virtual bool areConditionsMet() const = 0;
    virtual bool didRateCurrentVersion() const = 0;
    virtual void showPrompt(const RatingTexts& texts) = 0;
    virtual void goToRatingPage() = 0;
    virtual void resetConditions() = 0;
};

class UnsupportedRatingExtension final : public RatingExtension {
  public:
    bool isSupported() const override { return false; }
    void create(const std::string&, const RatingTexts&, const RatingThresholds&) override {}
    void setAutoPrompt(bool) override {}
    void reportLaunch() override {}
    void useAmazonStore() override {}
    void setInlineStoreView(bool) override {}
    void incrementEventCounter() override {}
    bool areConditionsMet() const override { return false; }
    bool didRateCurrentVersion() const override { return false; }
    void showPrompt(const RatingTexts&) override {}
    void goToRatingPage() override {}
    void resetConditions() override {}
};

}  // namespace rt
