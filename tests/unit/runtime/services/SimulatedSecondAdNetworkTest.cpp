// The desktop simulation of the second ad network: what it reports, and in which order against the
// application's trips to the background, for each way out of its two pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/QuietTrace.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/services/SimulatedSecondAdNetwork.h"

namespace {

using rt::SimulatedSecondAdNetwork;
namespace net2 = rt::adnet2;

// Records events from the network and from the stage in one log, in order of arrival. That single
// log is what lets a test check how reports from two dispatchers interleave.
class SimulatedSecondNetwork : public ::testing::Test {
  public:
    rt::testing::QuietTrace quiet;
    // app comes before net because net is constructed from its stage; it is also destroyed after
    // net.
    rt::Application app{1280, 768, 24};
    SimulatedSecondAdNetwork net{app.stage()};
    std::vector<std::string> log;
    std::vector<rt::Listener> recorders;

    SimulatedSecondNetwork() {
        for (const char* type :
             {net2::INITIALISED, net2::INTERSTITIAL_CLOSED, net2::INTERSTITIAL_DISMISSED,
              net2::INTERSTITIAL_CLICKED, net2::INTERSTITIAL_FAILED, net2::MORE_APPS_CLOSED,
              net2::MORE_APPS_DISMISSED, net2::MORE_APPS_CLICKED, net2::MORE_APPS_FAILED})
            listen(net, type);
        listen(app.stage(), rt::events::DEACTIVATE);
        listen(app.stage(), rt::events::ACTIVATE);
    }

    void listen(rt::EventDispatcher& on, const char* type) {
        // The callback captures this, so the fixture has to outlive any dispatch; type is copied
        // into a string only when the event arrives.
        rt::Listener l = [this, type] { log.push_back(type); };
        recorders.push_back(l);
        on.addEventListener(type, l);
    }
    // Runs frames until the application's own clock has moved on by ms. It does not sleep, and it
    // can overshoot by part of a frame because time moves in whole steps.
    void waitMs(double ms) {
        const double end = app.now() + ms;
        while (app.now() < end)
            app.runFrame(app.frameMilliseconds());
    }
    // Brings the network past its start-up, then clears the log so that INITIALISED does not
    // appear in the reports a test compares. The extra 50 ms leaves room for frame steps around
    // the end of the load.
    void started() {
        net.start(app.stage(), "id", "signature");
        waitMs(SimulatedSecondAdNetwork::LOAD_MS + 50);
        log.clear();
    }
    std::shared_ptr<rt::DisplayObject> find(const char* name) {
        return app.stage().findDescendant(name);
    }
    // Sends the click straight to the named object, with no pointer position involved. A missing
    // button fails the test, but ASSERT_TRUE returns only from this helper, so the calling test
    // runs on.
    void press(const char* name) {
        auto button = find(name);
        ASSERT_TRUE(button) << name;
        rt::Event click(rt::events::CLICK);
        button->dispatchEvent(click);
    }
};

TEST_F(SimulatedSecondNetwork, ReportsInitialisedAfterItsStartAndOnlyThenOffersItsKnobs) {
    EXPECT_EQ(net.platform(), rt::MobilePlatform::Android);
    // Asked before start on purpose; the last check makes sure it was not kept and opened later.
    net.showInterstitial(net2::DEFAULT_LOCATION);
    net.start(app.stage(), "id", "signature");
    waitMs(SimulatedSecondAdNetwork::LOAD_MS / 2);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(find("simNet2Knobs"));
    // Together with the half before it this makes 1.5 * LOAD_MS since the start, well past the
    // load.
    waitMs(SimulatedSecondAdNetwork::LOAD_MS);
    EXPECT_EQ(log, std::vector<std::string>{net2::INITIALISED});
    EXPECT_TRUE(find("simNet2Knobs"));
    // the show asked before the start came to nothing
    EXPECT_FALSE(find("simNet2Interstitial"));
}

// One way through a page: the buttons are pressed in the listed order, and reported is the
// complete log expected afterwards. The name becomes part of the test's name, so it may hold only
// letters and digits and must be unique.
struct Trip {
    const char* name;
    bool moreApps;
    std::vector<const char*> buttons;
    std::vector<std::string> reported;
};

class SimulatedSecondNetworkTrips : public SimulatedSecondNetwork,
                                    public ::testing::WithParamInterface<Trip> {};

TEST_P(SimulatedSecondNetworkTrips, ReportInTheOrderOfTheTrip) {
    const Trip& trip = GetParam();
    started();
    trip.moreApps ? net.cacheMoreApps(net2::DEFAULT_LOCATION)
                  : net.cacheInterstitial(net2::DEFAULT_LOCATION);
    // Without this wait the page would still be loading, and the check below for a page that shows
    // at once would fail.
    waitMs(SimulatedSecondAdNetwork::LOAD_MS + 50);
    if (!trip.moreApps) {
        EXPECT_TRUE(net.hasInterstitial(net2::DEFAULT_LOCATION));
    }
    trip.moreApps ? net.showMoreApps(net2::DEFAULT_LOCATION)
                  : net.showInterstitial(net2::DEFAULT_LOCATION);
    // a cached page shows at once, and the knobs step aside for it
    EXPECT_TRUE(find(trip.moreApps ? "simNet2MoreApps" : "simNet2Interstitial"));
    // The knobs are hidden but stay on the stage, so find still returns them.
    EXPECT_FALSE(find("simNet2Knobs")->visible());
    for (const char* b : trip.buttons)
        press(b);
    // No frame runs between the presses and this check, so each report has to be sent while a
    // click is being handled. Comparing the whole log also shows that caching and showing report
    // nothing themselves.
    EXPECT_EQ(log, trip.reported);
    EXPECT_FALSE(find("simNet2MoreApps") || find("simNet2Interstitial") || find("simNet2Away"));
    EXPECT_TRUE(find("simNet2Knobs")->visible());
}

// A page closed by its own button reports only CLOSED. A tapped one reports CLICKED first, then
// the trip to the background and back, and DISMISSED last, once the application is active again.
INSTANTIATE_TEST_SUITE_P(
    Pages, SimulatedSecondNetworkTrips,
    ::testing::Values(
        Trip{"InterstitialClosed", false, {"simNet2Close"}, {net2::INTERSTITIAL_CLOSED}},
        Trip{"InterstitialTapped",
             false,
             {"simNet2Click", "simNet2Return"},
             {net2::INTERSTITIAL_CLICKED, rt::events::DEACTIVATE, rt::events::ACTIVATE,
              net2::INTERSTITIAL_DISMISSED}},
        Trip{"MoreAppsClosed", true, {"simNet2AppsClose"}, {net2::MORE_APPS_CLOSED}},
        Trip{"ListingTapped",
             true,
             {"simNet2Listing", "simNet2Return"},
             {net2::MORE_APPS_CLICKED, rt::events::DEACTIVATE, rt::events::ACTIVATE,
              net2::MORE_APPS_DISMISSED}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedSecondNetwork, AChosenFailureDropsTheCachedPageAndReportsOnce) {
    started();
    net.cacheInterstitial(net2::DEFAULT_LOCATION);
    waitMs(SimulatedSecondAdNetwork::LOAD_MS + 50);
    // Sets up a failure for the next show, which must win even though a page is already cached.
    press("simNet2Fail");
    net.showInterstitial(net2::DEFAULT_LOCATION);
    EXPECT_FALSE(find("simNet2Interstitial"));
    // Leaves time for a late second report or a page opening after all; neither may happen.
    waitMs(SimulatedSecondAdNetwork::LOAD_MS + 50);
    EXPECT_EQ(log, std::vector<std::string>{net2::INTERSTITIAL_FAILED});
    EXPECT_FALSE(net.hasInterstitial(net2::DEFAULT_LOCATION));
    // the failure is spent: the next show loads and opens
    net.showInterstitial(net2::DEFAULT_LOCATION);
    // The failure threw the cached page away, so this show has to load a new one before it opens.
    waitMs(SimulatedSecondAdNetwork::LOAD_MS + 50);
    EXPECT_TRUE(find("simNet2Interstitial"));
    // The count is still one, so the successful show added no report.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SimulatedSecondNetwork, AutomaticCachingLoadsTheNextInterstitialAfterAClose) {
    started();
    net.setAutoCacheAds(true);
    // Nothing is cached at this point, so the show loads the page first and opens it when it
    // arrives.
    net.showInterstitial(net2::DEFAULT_LOCATION);
    waitMs(SimulatedSecondAdNetwork::LOAD_MS + 50);
    press("simNet2Close");
    // Showing used up the page, and its replacement is only starting to load, so nothing is ready
    // until another LOAD_MS has passed.
    EXPECT_FALSE(net.hasInterstitial(net2::DEFAULT_LOCATION));
    waitMs(SimulatedSecondAdNetwork::LOAD_MS + 50);
    EXPECT_TRUE(net.hasInterstitial(net2::DEFAULT_LOCATION));
}

TEST_F(SimulatedSecondNetwork, TheMoreAppsKnobAsksTheGameWhenTheGameListens) {
    int asked = 0;
    net.onMoreAppsRequested([&] { ++asked; });
    started();
    press("simNet2Apps");
    // Waits a full load so that a page requested by mistake would have had time to open before the
    // check.
    waitMs(SimulatedSecondAdNetwork::LOAD_MS + 50);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(find("simNet2MoreApps"));
    // the game's own screens ask for the interstitial: there is no knob for it
    EXPECT_FALSE(find("simNet2Show"));
}

}  // namespace
