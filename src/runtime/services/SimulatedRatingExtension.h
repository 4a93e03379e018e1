#pragma once
// The rating extension simulated on the desktop (`--simulate-services`): its conditions are met
// once the launches and events reach the first two thresholds, until the player rated or chose
// "never"; "later" starts the counts again. The dialog is a full-stage panel with the three
// answers. Counts live for the run only. Owned by the program's start-up.
#include <memory>

#include "runtime/services/RatingExtension.h"

namespace rt {

class Stage;
class Container;

class SimulatedRatingExtension final : public RatingExtension {
  public:
    explicit SimulatedRatingExtension(Stage& stage) : m_stage(stage) {}

    bool isSupported() const override { return true; }
    void create(const std::string&, const RatingTexts& texts,
                const RatingThresholds& thresholds) override {
        m_texts = texts;
        m_thresholds = thresholds;
    }
    void setAutoPrompt(bool) override {}
    void reportLaunch() override { ++m_launches; }
    void useAmazonStore() override {}
    void setInlineStoreView(bool) override {}
    void incrementEventCounter() override { ++m_events; }
    bool areConditionsMet() const override;
    bool didRateCurrentVersion() const override { return m_rated; }
    void showPrompt(const RatingTexts& texts) override;
    void goToRatingPage() override {}
    void resetConditions() override { m_launches = m_events = 0; }

  private:
    void answer(const char* event);

    Stage& m_stage;
    RatingTexts m_texts;
    RatingThresholds m_thresholds;
    int m_launches = 0, m_events = 0;
    bool m_rated = false, m_never = false;
    std::shared_ptr<Container> m_panel;
};

}  // namespace rt
