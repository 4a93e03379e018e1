/*
 * Drives AdController against network and device doubles: a test sends network events and moves
 * time by frames, then compares the controller's own events, the calls that reached the network
 * and what is on the stage. Tests that expect an advert to open first run to 6000 ms, because a
 * guard refuses shows soon after the start and again after a return from the background. A run's
 * count of shows, held in AdController::run(), limits them as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/AdFixture.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace sudrovan::testing {
namespace {

using Events = std::vector<std::string>;
constexpr int kLoadingFrames = 72;  // 3 s at 24 fps

// Construction is left to make(), so that a test can set the doubles first; the unsupported
// network has to be chosen before the controller asks for it.
class Ads : public AppShellFixture {
  public:
    std::unique_ptr<AdController> ads;
    void make(bool preload = true) {
        // AB and IB reach the network as the Android and iOS banner units, AI and II as the
        // interstitial units.
        ads = std::make_unique<AdController>(app.stage(), "AB", "AI", "IB", "II", 1280, 768, false,
                                             false, preload);
        // The recorder can attach only once the controller exists, so an event raised inside the
        // constructor is not in the list.
        record(*ads);
    }
    // Filled share of the loading bar, from 0 to 1. Without a loading screen it is -1, which no
    // bar reaches, so a missing screen cannot pass for an empty bar.
    double bar() {
        auto screen = std::dynamic_pointer_cast<rt::Container>(onStage("loadingAd"));
        return screen ? screen->findDescendant("bar")->scaleX() : -1;
    }
};

TEST_F(Ads, ConstructionInitialisesAndPreloadsOnce) {
    make();
    EXPECT_TRUE(AdController::isInit());
    EXPECT_TRUE(ads->isSupported());
    EXPECT_EQ(net.initialisedWith, (std::vector<std::string>{"AB", "IB"}));
    EXPECT_EQ(net.childDirected, std::vector<bool>{false});
    // Stops the test on an empty list, because the lines below index its first item.
    ASSERT_EQ(net.loads.size(), 1u);
    // The preload only fetches; opening the advert is left to a later show call.
    EXPECT_FALSE(net.loads[0].showWhenLoaded);
    EXPECT_EQ(net.loads[0].androidUnit, "AI");
    EXPECT_EQ(net.loads[0].iosUnit, "II");
    EXPECT_EQ(device.initialisations, 1);
}

TEST_F(Ads, UnsupportedNetworkIsNeverCalled) {
    net.supported = false;
    make();
    // True even here: isInit() tells that set-up ran, while isSupported() tells whether adverts
    // can work.
    EXPECT_TRUE(AdController::isInit());
    EXPECT_FALSE(ads->isSupported());
    ads->showAdTopCenter(true, 5);
    ads->setVisibility(false);
    ads->destroyAd();
    ads->loadInterstitialAd(false, 0, true);
    EXPECT_TRUE(net.initialisedWith.empty());
    EXPECT_TRUE(net.loads.empty());
    EXPECT_TRUE(net.banners.empty());
    EXPECT_EQ(net.destroys, 0);
    EXPECT_TRUE(net.visibilityCalls.empty());
    // Not even FAILED_LOAD is sent for the load above, so a caller must not wait for an event on
    // such a platform.
    EXPECT_TRUE(events.empty());
}

// One show behind the loading screen, from set-up to the end of its 3 seconds.
struct LoadingCase {
    // Becomes part of the test's name, where the framework accepts only letters, digits and
    // underscores.
    const char* name;
    std::function<void(Ads&)> before;  // runs before the show
    std::function<void(Ads&)> during;  // runs after 10 frames of the loading screen
    Events expected;
    // Counts the whole test, including a show made by the before step.
    int shows;
    // True where the loading screen's own show opened the advert: the screen then stays until a
    // dismissal, and none is sent after it.
    bool screenStays;
};

class LoadingScreen : public Ads, public ::testing::WithParamInterface<LoadingCase> {};

// A load failure while the screen is up ends it with FAILED_LOAD alone; a refusal found when the
// time runs out adds TIMER_ENDED.
TEST_P(LoadingScreen, EndsAsExpected) {
    const auto& c = GetParam();
    make();
    net.sendReceived();
    // Moves past the guard at the start; cases that need it closed close it again in their before
    // step.
    until(6000);
    if (c.before)
        c.before(*this);
    ads->showInterstitialAd(true);
    // The screen goes up in each case, even with no advert ready or the limit reached; the failure
    // comes later.
    ASSERT_TRUE(onStage("loadingAd"));
    frames(10);
    if (c.during)
        c.during(*this);
    // With the 10 frames above this makes 122, 50 more than the screen needs, so late or repeated
    // events are caught too.
    frames(kLoadingFrames + 40);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(net.shows, c.shows);
    EXPECT_EQ(onStage("loadingAd") != nullptr, c.screenStays);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, LoadingScreen,
    ::testing::Values(LoadingCase{"ReadyAfterGuardOpens", {}, {}, {}, 1, true},
                      LoadingCase{"WithinFiveSecondsOfReturn",
                                  [](Ads& t) {
                                      // The return at about 6 s starts the guard again; the bar is
                                      // full some 3 s later, so the show is refused although an
                                      // advert is ready.
                                      t.deactivate();
                                      t.activate();
                                  },
                                  {},
                                  {AdController::FAILED_LOAD, AdController::TIMER_ENDED},
                                  0,
                                  false},
                      LoadingCase{"NothingLoaded",
                                  [](Ads& t) { t.net.ready = false; },
                                  {},
                                  {AdController::FAILED_LOAD, AdController::TIMER_ENDED},
                                  0,
                                  false},
                      LoadingCase{"FailedLoadWhileUp",
                                  {},
                                  [](Ads& t) { t.net.sendFailed(); },
                                  {AdController::FAILED_LOAD},
                                  0,
                                  false},
                      LoadingCase{"SixthOfTheRun",
                                  [](Ads& t) {
                                      // Four counted shows and the one on the next line make five,
                                      // the limit of a run. The screen's show would be the sixth
                                      // and is refused, so the single expected show is the fifth.
                                      AdController::run().interstialShowedUp = 4;
                                      t.ads->showInterstitialAd(false);
                                      t.net.sendPresented();
                                      t.net.sendDismissed();  // its preload is refused by the limit
                                      // Drops the events of the fifth show, leaving those of the
                                      // loading screen to compare.
                                      t.events.clear();
                                  },
                                  {},
                                  {AdController::FAILED_LOAD, AdController::TIMER_ENDED},
                                  1,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ads, PresentedCoversGameAndDismissalFadesItAndPreloads) {
    make();
    net.sendReceived();
    until(6000);
    ads->showInterstitialAd(true);
    auto screen = std::dynamic_pointer_cast<rt::Container>(onStage("loadingAd"));
    // One child of each kind: presentation hides the text field and the clip, while the plain
    // container stays visible.
    auto text = std::make_shared<rt::TextField>();
    auto plainClip = std::make_shared<rt::Clip>();
    auto picture = std::make_shared<rt::Container>();
    screen->addChild(text);
    screen->addChild(plainClip);
    screen->addChild(picture);
    frames(kLoadingFrames);
    ASSERT_EQ(net.shows, 1);
    // The count goes up with the show itself, before the network reports a presentation.
    EXPECT_EQ(AdController::run().interstialShowedUp, 1);

    net.sendPresented();
    auto cover = ads->cover();
    ASSERT_EQ(cover->parent(), &app.stage());
    // The last child is drawn over all others, so the cover hides the whole game.
    EXPECT_EQ(app.stage().getChildIndex(*cover), app.stage().numChildren() - 1);
    EXPECT_FALSE(text->visible());
    EXPECT_FALSE(plainClip->visible());
    EXPECT_TRUE(picture->visible());

    net.sendDismissed();
    EXPECT_EQ(events, (Events{AdController::SCREEN_PRESENTED, AdController::SCREEN_DISMISSED}));
    EXPECT_FALSE(onStage("loadingAd"));
    EXPECT_EQ(net.loads.size(), 2u);  // the next preload
    // The loading screen is gone by now, but the cover fades: it is still partly opaque after 18
    // frames (0.75 s) and off the stage after 42 (1.75 s).
    frames(18);
    EXPECT_GT(cover->alpha(), 0);
    EXPECT_EQ(cover->parent(), &app.stage());
    frames(24);
    EXPECT_EQ(cover->parent(), nullptr);
}

TEST_F(Ads, BackgroundStopsTheBarAndItsTicksDoNotCount) {
    make();
    net.sendReceived();
    until(6000);
    ads->showInterstitialAd(true);
    // Half of the 72 loading frames, hence a bar at 0.5.
    frames(36);
    const double half = bar();
    EXPECT_NEAR(half, 0.5, 1e-9);
    deactivate();
    // More than 8 s of frames; if they counted, the bar would fill and the show would be decided
    // in the background.
    frames(200);
    EXPECT_NEAR(bar(), half, 1e-9);
    EXPECT_TRUE(events.empty());
    activate();
    frames(36);  // completes 1.5 s after the return: still inside the guard
    EXPECT_EQ(net.shows, 0);
    EXPECT_EQ(events, (Events{AdController::FAILED_LOAD, AdController::TIMER_ENDED}));
}

// Requests made in the background are dropped without FAILED_LOAD, unlike those the guard refuses.
TEST_F(Ads, ShowInBackgroundDoesNothing) {
    make();
    net.sendReceived();
    until(6000);
    deactivate();
    ads->showInterstitialAd(true);
    ads->showInterstitialAd(false);
    ads->loadInterstitialAd(false, 3, false);
    frames(100);
    EXPECT_FALSE(onStage("loadingAd"));
    EXPECT_TRUE(events.empty());
    // The one load is the preload from construction.
    EXPECT_EQ(net.loads.size(), 1u);
}

// The show takes the count from 4 to 5, so the preload after the dismissal is refused before it
// reaches the network: FAILED_LOAD is sent and the loads stay at the one from construction.
TEST_F(Ads, FifthDismissalPreloadHitsTheLimit) {
    make();
    AdController::run().interstialShowedUp = 4;
    net.sendReceived();
    until(6000);
    ads->showInterstitialAd(false);
    EXPECT_EQ(AdController::run().interstialShowedUp, 5);
    net.sendPresented();
    net.sendDismissed();
    EXPECT_EQ(events, (Events{AdController::SCREEN_PRESENTED, AdController::SCREEN_DISMISSED,
                              AdController::FAILED_LOAD}));
    EXPECT_EQ(net.loads.size(), 1u);
}

// A dismissal with no presentation before it is still reported, but must neither put a cover on
// the stage nor take anything off it; 48 frames outlast a fade.
TEST_F(Ads, DismissedBeforeAnyPresentationChangesNothingVisible) {
    make();
    const int children = app.stage().numChildren();
    net.sendDismissed();
    frames(48);
    EXPECT_EQ(app.stage().numChildren(), children);
    EXPECT_EQ(events, Events{AdController::SCREEN_DISMISSED});
}

// The advert is ready but no time has passed, so the failure comes from the guard alone.
TEST_F(Ads, ShowWithoutScreenFailsWhileGuardRuns) {
    make();
    net.sendReceived();
    ads->showInterstitialAd(false);
    EXPECT_EQ(events, Events{AdController::FAILED_LOAD});
    EXPECT_EQ(net.shows, 0);
}

TEST_F(Ads, RefusedRequestsFail) {
    make();
    // Set after make(), so that the preload from construction succeeds and adds no failure of its
    // own.
    net.refuseLoads = true;
    ads->loadInterstitialAd(false, 0, true);
    EXPECT_EQ(events, Events{AdController::FAILED_LOAD});
    until(6000);
    // A refused request to load and show must not use up one of the run's shows; it only adds a
    // second failure.
    ads->loadInterstitialAd(true);
    EXPECT_EQ(AdController::run().interstialShowedUp, 0);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Ads, WaitModeOpensWhenTheAdvertArrives) {
    make();
    until(6000);
    // The second argument is the longest wait in seconds. The advert arrives after 30 frames (1.25
    // s), well within 10 s, and opens without another call.
    ads->loadInterstitialAd(false, 10, false);
    frames(30);
    net.sendReceived();
    frames(30);
    EXPECT_EQ(net.shows, 1);
    EXPECT_TRUE(events.empty());
}

// A wait that runs out and one cut short by a trip to the background end with the same two events.
// The first is checked at 2.1 s for a wait of 2 s.
TEST_F(Ads, WaitModeRunsOutAndReturnEndsIt) {
    make();
    until(6000);
    ads->loadInterstitialAd(false, 2, false);
    until(app.now() + 2100);
    EXPECT_EQ(events, (Events{AdController::FAILED_LOAD, AdController::TIMER_ENDED}));
    events.clear();
    ads->loadInterstitialAd(false, 10, false);
    deactivate();
    frames(48);
    activate();
    EXPECT_EQ(events, (Events{AdController::FAILED_LOAD, AdController::TIMER_ENDED}));
    events.clear();
    // Over 16 s, longer than the 10 s wait, so a timer that outlived the return would send its
    // events here.
    frames(400);
    EXPECT_TRUE(events.empty());
}

// The advert opens between 3 and 3.2 s, but the screen has its own longer time: by 7.1 s it is
// gone with TIMER_ENDED, without any event from the network.
TEST_F(Ads, SecondVariantWaitsSevenSeconds) {
    make();
    net.sendReceived();
    until(6000);
    ads->showInterstitialAd2(true);
    ASSERT_TRUE(onStage("loadingAd"));
    until(app.now() + 3000);
    EXPECT_EQ(net.shows, 0);
    until(app.now() + 200);
    EXPECT_EQ(net.shows, 1);
    until(app.now() + 3900);
    EXPECT_EQ(events, Events{AdController::TIMER_ENDED});
    EXPECT_FALSE(onStage("loadingAd"));
}

// One banner request with its delay. The destroy counts are split into those seen right after the
// call and those added during the next 6 s.
struct BannerCase {
    const char* name;
    double delay;
    Events expected;
    int destroysAtOnce;
    int destroysLater;
};

class BannerDelay : public Ads, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerDelay, DestroysAsItShould) {
    const auto& c = GetParam();
    make();
    ads->showAdTopCenter(true, c.delay);
    EXPECT_EQ(net.destroys, c.destroysAtOnce);
    ASSERT_EQ(net.banners.size(), 1u);
    EXPECT_EQ(net.banners[0].edge, rt::BannerEdge::Top);
    until(app.now() + 6000);
    EXPECT_EQ(net.destroys, c.destroysAtOnce + c.destroysLater);
    EXPECT_EQ(events, c.expected);
}

// A delay of 5 is waited out in seconds and ends with both events. At 500 the banner is destroyed
// within the call and TIMER_ENDED is not sent. Zero and negative delays leave the banner up.
INSTANTIATE_TEST_SUITE_P(
    Ads, BannerDelay,
    ::testing::Values(
        BannerCase{
            "FiveSeconds", 5, {AdController::TIMER_ENDED, AdController::DESTROY_BANNER}, 0, 1},
        BannerCase{"FiveHundredMilliseconds", 500, {AdController::DESTROY_BANNER}, 1, 0},
        BannerCase{"Zero", 0, {}, 0, 0}, BannerCase{"Negative", -3, {}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The tablet answer is read at each request, not kept from construction: the same call gives
// Standard, then Leaderboard once the flag changes. The smart flag wins over both.
TEST_F(Ads, BannerSizeFollowsSmartFlagAndTablet) {
    make();
    ads->showAdBottomCenter(false);
    device.tablet = true;
    ads->showAdBottomCenter(false);
    ads->showAdBottomCenter(true);
    ASSERT_EQ(net.banners.size(), 3u);
    EXPECT_EQ(net.banners[0].size, rt::BannerSize::Standard);
    EXPECT_EQ(net.banners[1].size, rt::BannerSize::Leaderboard);
    EXPECT_EQ(net.banners[2].size, rt::BannerSize::Smart);
    EXPECT_EQ(net.banners[2].edge, rt::BannerEdge::Bottom);
}

// The record changes only when the network confirms. Two failed calls leave it true, so each
// toggle asks for false again, which is why three false calls are expected.
TEST_F(Ads, VisibilityRecordSurvivesAMissingBanner) {
    make();
    net.bannerLoaded = false;
    ads->setVisibility(false);
    EXPECT_TRUE(ads->bannerVisible());
    ads->toggleAdVisibility();
    EXPECT_TRUE(ads->bannerVisible());
    net.bannerLoaded = true;
    ads->toggleAdVisibility();
    EXPECT_FALSE(ads->bannerVisible());
    EXPECT_EQ(net.visibilityCalls, (std::vector<bool>{false, false, false}));
}

// The second load comes right at the start, so the guard that holds back shows does not hold back
// preloads.
TEST_F(Ads, LeaveApplicationPreloadsAgain) {
    make();
    net.sendLeave();
    EXPECT_EQ(events, Events{AdController::LEAVE_APPLICATION});
    EXPECT_EQ(net.loads.size(), 2u);
}

}  // namespace
}  // namespace sudrovan::testing
