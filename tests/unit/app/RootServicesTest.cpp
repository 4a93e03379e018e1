/*
 * Runs the real root clip over the service doubles and checks how it starts the services and
 * reacts to their events. Each test sets the doubles first if it needs another platform, then
 * calls start(), which builds a small symbol library, puts the root on the stage and runs frames
 * until the second root frame. After that the test sends double events, activates or deactivates
 * the stage or turns the main clip, and reads root flags, mixer volume and the calls the doubles
 * recorded. Sound and banner state are shared by several services, so the order of events within a
 * test matters.
 */
#include <gtest/gtest.h>

#include "app/AppShellConfig.h"
#include "app/GameMain.h"
#include "app/LeaveUi.h"
#include "fixtures/AdFixture.h"
#include "library/appshell/AppShellSymbols.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "scenes/MainStageClip.h"
#include "webgame/API.h"
#include "webgame/common/MusicController.h"

namespace sudrovan::testing {
namespace {

// The real root over the test doubles, run past its preloader to the home screen. Its main clip
// has empty frames: the screens of the steps play no part here.
class Root : public AppShellFixture {
  public:
    rt::SoundLibrary sounds;
    rt::HeadlessMixer mixer{sounds};
    rt::SymbolLibrary library;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    std::shared_ptr<GameMain> root;

    // Has to be called by the test itself, after it has changed any double: the root looks at
    // platform support while it starts.
    void start() {
        API::reset();
        MusicController::resetInstance();
        // The platform gets plain addresses of this fixture's members, and they are in place
        // before the root is created.
        app.platform().sounds = &sounds;
        app.platform().mixer = &mixer;
        app.platform().library = &library;
        defineAppShellSymbols(library, art);
        auto main = std::make_shared<rt::Timeline>();
        main->symbolName = "MainStageClip";
        // Sixteen frames because the photo screen tests turn the main clip to frame 16.
        main->totalFrames = 16;
        library.defineClip<MainStageClip>(main);
        auto top = std::make_shared<rt::Timeline>();
        top->symbolName = "GameMain";
        top->totalFrames = 2;
        top->labels = {{"preloader", 1}, {"startFrame", 2}};
        // The main clip is placed on frame 2 alone, so mainClip() has something to return once the
        // preloader frame is over. Its symbol is defined above, before its maker is asked for
        // here.
        top->placements.push_back({"main", 2, 2, library.maker("MainStageClip"), {}});
        library.defineClip<GameMain>(top);
        root = library.createAs<GameMain>("GameMain");
        app.stage().addChild(root);
        app.runPendingScripts();
        // Lets the preloader run out on the virtual clock. The check below confirms that the root
        // really left frame 1.
        frames(130);
        ASSERT_EQ(root->currentFrame(), 2);
    }
    // The application belongs to the base class and outlives the sounds, mixer and library
    // declared here. The clips are therefore taken off the stage and released while those members
    // still exist.
    ~Root() override {
        app.stage().removeChildren();
        root.reset();
        API::reset();
        MusicController::resetInstance();
    }
    double volume() { return mixer.masterVolume(); }
};

TEST_F(Root, StartsEveryServiceOnceWithTheBuildSettings) {
    start();
    ASSERT_TRUE(root->ads);
    EXPECT_TRUE(root->ads->isSupported());
    EXPECT_EQ(net.initialisedWith,
              (std::vector<std::string>{config::AD_ANDROID_BANNER, config::AD_IOS_BANNER}));
    EXPECT_EQ(promo.starts, std::vector<std::string>{config::PROMO_GAME_KEY});
    EXPECT_EQ(root->promoStarted, 1);
    ASSERT_TRUE(root->ratePrompt);
    EXPECT_EQ(rating.creates, 1);
    EXPECT_EQ(secondNet.startedWith,
              (std::vector<std::string>{config::NET2_ANDROID_APP_ID,
                                        config::NET2_ANDROID_APP_SIGNATURE}));
    ASSERT_TRUE(root->leaveui);
    EXPECT_EQ(root->countPlay, 1);  // the home frame was shown once
    EXPECT_EQ(rating.events, 1);
}

TEST_F(Root, PromotionTapMutesUntilReturnAndSpendsTheFlag) {
    start();
    root->btnLinkHandler();
    ASSERT_EQ(promo.listsShownOver.size(), 1u);
    EXPECT_EQ(net.visibilityCalls.back(), false);
    promo.send(rt::promo::GAME_CLICKED);
    // The click mutes and raises interstitialShowing. Going to the background uses that flag up in
    // place of arming the resume screen, and coming back restores the volume and clears
    // promoOutClick.
    EXPECT_EQ(volume(), 0);
    EXPECT_TRUE(root->interstitialShowing);
    deactivate();
    EXPECT_FALSE(root->leaveui->resumeOn);
    EXPECT_FALSE(root->interstitialShowing);
    activate();
    EXPECT_EQ(volume(), 1);
    EXPECT_FALSE(root->promoOutClick);
    // the next trip to the background shows the resume screen, which keeps the sound off
    promo.send(rt::promo::BANNER_CLICKED);
    // Lowered by hand so that the next deactivation takes the other path: resumeOn becomes true
    // and the volume stays 0 even after activation.
    root->interstitialShowing = false;
    deactivate();
    activate();
    EXPECT_TRUE(root->leaveui->resumeOn);
    EXPECT_EQ(volume(), 0);
    promo.send(rt::promo::CLOSED);
    EXPECT_EQ(net.visibilityCalls.back(), true);
}

TEST_F(Root, SecondNetworkHandlersAfterItIsReady) {
    start();
    EXPECT_FALSE(root->interstitialNet);
    secondNet.send(rt::adnet2::INITIALISED);
    ASSERT_TRUE(root->interstitialNet);
    EXPECT_EQ(secondNet.cachedInterstitials.size(), 1u);
    EXPECT_EQ(secondNet.autoCache, std::vector<bool>{true});
    // Raised by hand to give the failure event something to clear.
    root->interstitialShowing = true;
    secondNet.send(rt::adnet2::INTERSTITIAL_FAILED);
    EXPECT_FALSE(root->interstitialShowing);
    secondNet.send(rt::adnet2::INTERSTITIAL_CLICKED);
    EXPECT_EQ(volume(), 0);
    EXPECT_TRUE(root->interstitialNetSoundOff);
    activate();
    EXPECT_EQ(volume(), 1);
    EXPECT_FALSE(root->interstitialNetSoundOff);
    // Here the sound comes back with the dismissal event. After the interstitial click above it
    // came back with the activation of the stage.
    secondNet.send(rt::adnet2::MORE_APPS_CLICKED);
    EXPECT_EQ(volume(), 0);
    secondNet.send(rt::adnet2::MORE_APPS_DISMISSED);
    EXPECT_EQ(volume(), 1);
    EXPECT_EQ(secondNet.cachedMoreApps.size(), 2u);
}

TEST_F(Root, DesktopStartsNoAdServices) {
    // Both networks have to be switched off before start(), or the root would already have started
    // their services.
    net.supported = false;
    secondNet.kind = rt::MobilePlatform::Other;
    start();
    // The ad controller exists even here and answers that it is unsupported, while the rate prompt
    // is not created at all. The play count does not depend on either.
    ASSERT_TRUE(root->ads);
    EXPECT_FALSE(root->ads->isSupported());
    EXPECT_FALSE(root->ratePrompt);
    EXPECT_EQ(secondNet.starts, 0);
    EXPECT_EQ(rating.creates, 0);
    EXPECT_EQ(root->countPlay, 1);
}

TEST_F(Root, ThePhotoScreenShowsTheSecondNetworksInterstitialWithTheBannerHidden) {
    start();
    auto main = root->mainClip();
    // before the network is ready there is nothing to show, but the flag and banner still go
    main->gotoAndStop(16);
    EXPECT_TRUE(root->interstitialShowing);
    EXPECT_EQ(net.visibilityCalls.back(), false);
    EXPECT_TRUE(secondNet.shownInterstitials.empty());
    // Leaves frame 16 so that the second visit enters it afresh, this time with the network ready.
    main->gotoAndStop(1);
    secondNet.send(rt::adnet2::INITIALISED);
    // Lowered so that the check after the second visit proves that this visit raised it.
    root->interstitialShowing = false;
    main->gotoAndStop(16);
    EXPECT_TRUE(root->interstitialShowing);
    EXPECT_EQ(secondNet.shownInterstitials, std::vector<std::string>{rt::adnet2::DEFAULT_LOCATION});
    EXPECT_TRUE(secondNet.shownMoreApps.empty());
}

TEST_F(Root, WithoutAdSupportThePhotoScreenLeavesBannerAndFlagAlone) {
    net.supported = false;
    secondNet.kind = rt::MobilePlatform::Other;
    start();
    // Taken after start(), so banner calls made during the start do not affect the comparison.
    const size_t visibilityCalls = net.visibilityCalls.size();
    root->mainClip()->gotoAndStop(16);
    EXPECT_FALSE(root->interstitialShowing);
    EXPECT_EQ(net.visibilityCalls.size(), visibilityCalls);
    EXPECT_TRUE(secondNet.shownInterstitials.empty());
}

}  // namespace
}  // namespace sudrovan::testing
