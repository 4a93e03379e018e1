#pragma once
// The rate-this-app prompt: sets up the platform's rating extension with the game's texts and
// thresholds, counts a launch at start and at each return, and lets the home screen decide when
// to ask. Owned by the root (`GameMain::ratePrompt`); never put on the screen.
#include <optional>
#include <string>

#include "runtime/events/Subscription.h"
#include "runtime/services/RatingExtension.h"

namespace rt {
class Stage;
}

namespace sudrovan {

class RatePrompt {
  public:
    // `identifier` empty-but-present is the iOS form; none elsewhere.
    explicit RatePrompt(rt::Stage& stage, std::optional<std::string> identifier = std::nullopt,
                        std::string title = "RATE US",
                        std::string message = "Rate and/or Comment this game if you like it!",
                        std::string labelRate = "Rate Now", std::string askMeLater = "Not Now",
                        std::string neverAskAgain = "Don't ask again", int threshold1 = 2,
                        int threshold2 = 1, int threshold3 = 0, int threshold4 = 1);
    RatePrompt(const RatePrompt&) = delete;
    RatePrompt& operator=(const RatePrompt&) = delete;

    std::string Title, Message, LabelRate, AskMeLater, NeverAskAgain;

    bool areRatingConditionsMet() const;
    bool didRateCurrentVersion() const;
    void showRatingDialog();
    void incrementEventCounter();
    void enableInlineStoreView();
    void disableInlineStoreView();
    void setAutoPrompt(bool on = true);
    void goToRatingPage();
    void resetRatingConditions();
    void showInfo() const;

  private:
    bool supported() const { return m_ext && m_ext->isSupported(); }

    rt::Stage& m_stage;
    rt::RatingExtension* m_ext = nullptr;
    rt::SubscriptionSet m_listening;
};

}  // namespace sudrovan
