/*
 * Checks how the store is chosen from the device maker and the content name, and how the rating
 * prompt drives the rating extension. The extension is a double that records calls in counters and
 * fields, so a test makes a RatePrompt, sends events or activations and then reads the double.
 * Making the prompt already creates the dialog and counts a launch, so a test that changes what
 * the extension supports does so first.
 */
#include <gtest/gtest.h>

#include "app/Market.h"
#include "app/RatePrompt.h"
#include "fixtures/AdFixture.h"
#include "fixtures/QuietTrace.h"

namespace sudrovan::testing {
namespace {

struct MarketCase {
    const char* manufacturer;
    const char* content;
    const char* market;
};

class MarketChoice : public ::testing::TestWithParam<MarketCase> {};

TEST_P(MarketChoice, FromDeviceAndContentName) {
    const rt::testing::QuietTrace quiet;
    const auto& c = GetParam();
    EXPECT_EQ(Market(c.manufacturer, c.content).getCurrentMarket(), c.market);
}

// A store name is found anywhere in the content name and in either letter case. Amazon goes before
// Samsung when both are there, an iOS device gives appstore even with amazon in the content name,
// and a name with neither gives playstore.
INSTANTIATE_TEST_SUITE_P(
    Market, MarketChoice,
    ::testing::Values(MarketCase{"Android Linux", "Sudrovan", "playstore"},
                      MarketCase{"Android Linux", "Sudrovan_samsung", "samsung"},
                      MarketCase{"Android Linux", "Sudrovan_amazon", "amazon"},
                      MarketCase{"Android Linux", "samsung_amazon_build", "amazon"},
                      MarketCase{"Android Linux", "SudrovanAmazon", "amazon"},
                      MarketCase{"Android Linux", "SAMSUNG", "samsung"},
                      MarketCase{"iOS 17.2", "Sudrovan_amazon", "appstore"}));

class Rating : public AppShellFixture {
  public:
    // The shared Market is dropped on both sides of a test, so a choice kept by one test cannot
    // reach the next.
    Rating() { Market::resetInstance(); }
    ~Rating() override { Market::resetInstance(); }
};

TEST_F(Rating, CreatesTheDialogWithTheGamesTextsAndTakesOverPrompting) {
    RatePrompt prompt(app.stage());
    EXPECT_EQ(rating.creates, 1);
    EXPECT_EQ(rating.identifier, "");
    EXPECT_EQ(rating.createdTexts.title, "RATE US");
    EXPECT_EQ(rating.createdTexts.message, "Rate and/or Comment this game if you like it!");
    EXPECT_EQ(rating.createdTexts.rate, "Rate Now");
    EXPECT_EQ(rating.createdTexts.later, "Not Now");
    EXPECT_EQ(rating.createdTexts.never, "Don't ask again");
    EXPECT_EQ(rating.createdThresholds.launches, 2);
    EXPECT_EQ(rating.createdThresholds.events, 1);
    EXPECT_EQ(rating.createdThresholds.days, 0);
    EXPECT_EQ(rating.createdThresholds.remindDays, 1);
    EXPECT_EQ(rating.autoPrompt, std::vector<bool>{false});
    EXPECT_EQ(rating.launches, 1);
    activate();
    activate();
    // Making the prompt counted one launch and the two activations add one each, 1 + 2 = 3.
    EXPECT_EQ(rating.launches, 3);
    EXPECT_FALSE(rating.amazon);
    prompt.showRatingDialog();
    EXPECT_EQ(rating.promptTexts.never, "Don't ask again");
}

TEST_F(Rating, EventsWriteTheirTraceLines) {
    RatePrompt prompt(app.stage());
    // Cleared after the prompt is made, so the lines found below come from the five events.
    rt::clearTraceLog();
    for (const char* e :
         {rt::rating::RATE_CHOSEN, rt::rating::LATER_CHOSEN, rt::rating::NEVER_CHOSEN,
          rt::rating::NETWORK_UNAVAILABLE, rt::rating::DIALOG_SHOWN})
        rating.send(e);
    const std::string& log = rt::traceLog();
    for (const char* line :
         {"User did rate!", "user declined to rate.", "user will never rate!",
          "Prompt could not be shown (internet connection?)", "Prompt is showing"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(Rating, UnsupportedExtensionAnswersNoAndDoesNothing) {
    rating.supported = false;
    // The double is set to answer yes to both questions, so the two false answers come from the
    // missing support.
    rating.conditionsMet = true;
    rating.rated = true;
    RatePrompt prompt(app.stage());
    EXPECT_FALSE(prompt.areRatingConditionsMet());
    EXPECT_FALSE(prompt.didRateCurrentVersion());
    prompt.showRatingDialog();
    prompt.incrementEventCounter();
    activate();
    EXPECT_EQ(rating.creates + rating.prompts + rating.events + rating.launches, 0);
    EXPECT_TRUE(prompt.Title.empty());
}

}  // namespace
}  // namespace sudrovan::testing
