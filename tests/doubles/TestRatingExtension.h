/*
 * Answers come from public flags, and calls leave counters or their arguments behind. No call
 * changes an answer or sends an event by itself, so a test that needs the outcome of a prompt sets
 * the flags and calls send().
 */
#pragma once
// A test double of the rating-prompt extension: records the calls, answers as the test chooses
// and sends the extension's events on request. Owned by the test.
#include <string>
#include <vector>

#include "runtime/services/RatingExtension.h"

namespace rt {

class TestRatingExtension final : public RatingExtension {
  public:
    bool supported = true;
    bool conditionsMet = false;
    bool rated = false;

    std::string identifier;
    RatingTexts createdTexts;
    RatingThresholds createdThresholds;
    // Here events counts incrementEventCounter() calls, not what send() dispatches.
    int creates = 0, launches = 0, events = 0, prompts = 0, ratingPages = 0, resets = 0;
    // Lists rather than flags, so a test sees each switch and their order, not just the last
    // value.
    std::vector<bool> autoPrompt, inlineStoreView;
    bool amazon = false;
    RatingTexts promptTexts;

    void send(const char* type) { dispatchEvent(type); }

    bool isSupported() const override { return supported; }
    void create(const std::string& id, const RatingTexts& texts,
                const RatingThresholds& thresholds) override {
        // A second create overwrites the stored arguments; this count is what reveals it.
        ++creates;
        identifier = id;
        createdTexts = texts;
        createdThresholds = thresholds;
    }
    void setAutoPrompt(bool on) override { autoPrompt.push_back(on); }
    void reportLaunch() override { ++launches; }
    void useAmazonStore() override { amazon = true; }
    void setInlineStoreView(bool inApp) override { inlineStoreView.push_back(inApp); }
    void incrementEventCounter() override { ++events; }
    bool areConditionsMet() const override { return conditionsMet; }
    bool didRateCurrentVersion() const override { return rated; }
    void showPrompt(const RatingTexts& texts) override {
        ++prompts;
        promptTexts = texts;
    }
    void goToRatingPage() override { ++ratingPages; }
    // Leaves conditionsMet as it is; a test that wants the conditions unmet afterwards clears it.
    void resetConditions() override { ++resets; }
};

}  // namespace rt
