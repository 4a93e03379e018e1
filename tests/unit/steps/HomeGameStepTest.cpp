// The home step: its buttons work only from the intro's last frame; play goes straight on
// without ad support, and with it mutes, shows an interstitial and goes on at the first of its
// two outcomes, turning the sound back on exactly once.
#include <gtest/gtest.h>

#include "app/GameMain.h"
#include "doubles/GameApplication.h"
#include "fixtures/AudioTestSounds.h"
#include "runtime/application/Application.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/events/EventTypes.h"
#include "steps/HomeGameStep.h"
#include "webgame/API.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {
namespace {

// Tests the home step with a short intro clip, a fake advert and a headless mixer in place of the
// real ones. A test calls play on the step first, then brings the intro to its last frame, and
// after that sends events straight to the buttons. The results come back as counts of the
// NEXT_GAME and MORE_GAME events on the API bus, as the master volume and the root's
// preloaderActive flag, and as sounds the music controller reports active. Since the fake never
// reports an outcome by itself, each test decides when and how the advert ends.
constexpr int kIntroFrames = 4;

// Records what the step asks for and shows nothing. The dispatcher is open to the tests, which
// send the outcome through it.
class FakeAdvert : public HomeAdvert {
  public:
    bool supported = true;
    int shows = 0;
    bool withLoadingScreen = false;
    rt::EventDispatcher dispatcher;

    bool isSupported() override { return supported; }
    void showInterstitialAd(bool loadingScreen) override {
        ++shows;
        withLoadingScreen = loadingScreen;
    }
    rt::EventDispatcher& events() override { return dispatcher; }
    // True while a listener for either outcome remains, so a false result proves that both were
    // removed.
    bool listening() const {
        return dispatcher.hasEventListener(SCREEN_DISMISSED) ||
               dispatcher.hasEventListener(FAILED_LOAD);
    }
};

// Also serves as a plain object to put into the hand in the last test.
std::shared_ptr<rt::DisplayObject> button(const char* name) {
    auto b = std::make_shared<rt::Container>();
    b->setName(name);
    b->graphics().beginFill(0x33AA33);
    b->graphics().drawCircle(0, 0, 50);
    return b;
}

// An intro whose buttons stand from frame 2, one frame before its end: only the end wires them.
std::shared_ptr<rt::Clip> intro() {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = kIntroFrames;
    t->placements.push_back(
        {"btnPlay", kIntroFrames - 1, kIntroFrames, [] { return button("btnPlay"); }, {}});
    t->placements.push_back(
        {"btnMoreGame", kIntroFrames - 1, kIntroFrames, [] { return button("btnMoreGame"); }, {}});
    auto clip = std::make_shared<rt::Clip>(t);
    clip->setName("stepMC");
    return clip;
}

class HomeStep : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    rt::SoundLibrary sounds;
    // Declared after `sounds`, which it is built from, so it is destroyed first.
    std::unique_ptr<rt::HeadlessMixer> mixer;
    std::shared_ptr<GameMain> root;
    std::shared_ptr<rt::Clip> main = std::make_shared<rt::Clip>();
    std::shared_ptr<rt::Clip> stepMC = intro();
    std::shared_ptr<FakeAdvert> advert = std::make_shared<FakeAdvert>();
    int nexts = 0;
    int moreGames = 0;

    void SetUp() override {
        rt::testing::addTestSound(sounds, "pop", 100);
        rt::testing::addTestSound(sounds, "Do", 100);
        mixer = std::make_unique<rt::HeadlessMixer>(sounds);
        app.platform().sounds = &sounds;
        app.platform().mixer = mixer.get();
        // The shared controllers and the bus outlive a single test, so they are reset before use
        // and again in TearDown, while the mixer and this fixture still exist.
        MusicController::resetInstance();
        CursorManager::resetInstance();
        API::reset();
        // The listeners capture this fixture, so they must not stay on the bus after it; TearDown
        // resets the bus for that reason.
        API::eventListener().add(GameType::NEXT_GAME, [this](const BusEvent&) { ++nexts; });
        API::eventListener().add(GameType::MORE_GAME, [this](const BusEvent&) { ++moreGames; });
        auto t = std::make_shared<rt::Timeline>();
        t->totalFrames = 2;
        root = std::make_shared<GameMain>(t);
        root->gotoAndStop(2);  // past the preloader: the sound gate works
        root->addChild(main);
        main->addChild(stepMC);
    }
    void TearDown() override {
        API::reset();
        MusicController::resetInstance();
        CursorManager::resetInstance();
    }
    // The factory hands the step the given fake whatever root it is called with; a null pointer
    // stands for a game without an advert object. The step is playing when it is returned, so the
    // intro must not have reached its end before this call.
    std::unique_ptr<HomeGameStep> playStep(std::shared_ptr<FakeAdvert> ad) {
        auto step = std::make_unique<HomeGameStep>(
            [ad](IRootServices&) -> std::shared_ptr<HomeAdvert> { return ad; });
        step->play(main);
        return step;
    }
    // Uses gotoAndPlay, not gotoAndStop, so that a test can see the step itself stop the intro
    // there.
    void endIntro() { stepMC->gotoAndPlay(kIntroFrames); }
    // Dispatches to the button directly, without pointer positions or hit testing. The button must
    // be placed on the intro's current frame, or the test fails here.
    void send(const char* child, const char* type) {
        auto c = stepMC->getChildByName(child);
        ASSERT_NE(c, nullptr) << child;
        rt::Event e(type, true);
        c->dispatchEvent(e);
    }
    bool playing(const char* sound) { return MusicController::getInstance().isActive(sound); }
};

TEST_F(HomeStep, ButtonsWorkOnlyFromTheIntrosLastFrame) {
    main->play();
    auto step = playStep(nullptr);
    EXPECT_FALSE(main->isPlaying());
    EXPECT_EQ(step->m_stepMC, stepMC);
    // Frame 3 of 4: the buttons already exist and can receive events, but the step must not react
    // to them yet.
    stepMC->gotoAndPlay(kIntroFrames - 1);
    send("btnPlay", rt::events::CLICK);
    send("btnMoreGame", rt::events::CLICK);
    EXPECT_EQ(nexts + moreGames, 0);
    EXPECT_FALSE(playing("pop"));
    endIntro();
    EXPECT_FALSE(stepMC->isPlaying());
    send("btnMoreGame", rt::events::CLICK);
    EXPECT_EQ(moreGames, 1);
    EXPECT_TRUE(playing("pop"));
    send("btnPlay", rt::events::CLICK);
    EXPECT_EQ(nexts, 1);
}

TEST_F(HomeStep, WithoutAdSupportPlayGoesStraightOn) {
    auto unsupported = std::make_shared<FakeAdvert>();
    unsupported->supported = false;
    // Two ways of having no advert: no object at all, and one that reports no support. Both must
    // lead to the same result.
    for (const auto& ad : {std::shared_ptr<FakeAdvert>(), unsupported}) {
        nexts = 0;
        // Neither 0 nor 1, so a mute or an unmute on this path would change it and be noticed.
        mixer->setMasterVolume(0.7);
        root->preloaderActive = false;
        // Rewinds the intro, so that the second round reaches the last frame anew with its own
        // step.
        stepMC->gotoAndStop(1);
        auto step = playStep(ad);
        endIntro();
        send("btnPlay", rt::events::CLICK);
        EXPECT_EQ(nexts, 1);
        EXPECT_EQ(mixer->masterVolume(), 0.7) << "the sound gate is left alone";
        EXPECT_FALSE(root->preloaderActive);
        EXPECT_TRUE(playing("pop"));
        if (ad) {
            EXPECT_EQ(ad->shows, 0);
            EXPECT_FALSE(ad->listening());
        }
        step->dispose();
    }
}

class HomeStepAdvert : public HomeStep, public ::testing::WithParamInterface<const char*> {};

TEST_P(HomeStepAdvert, PlayWaitsForTheFirstOutcomeAndUnmutesOnce) {
    auto step = playStep(advert);
    endIntro();
    send("btnPlay", rt::events::CLICK);
    // From the click until the outcome the game is muted, the preloader flag is up, and neither
    // the next step nor the click sound may start.
    EXPECT_EQ(mixer->masterVolume(), 0);
    EXPECT_TRUE(root->preloaderActive);
    EXPECT_EQ(advert->shows, 1);
    EXPECT_TRUE(advert->withLoadingScreen);
    EXPECT_EQ(nexts, 0);
    EXPECT_FALSE(playing("pop"));

    // Each run sends one of the two outcomes, and both must have the same effect, so a failed load
    // never leaves the player stuck or muted.
    advert->dispatcher.dispatchEvent(GetParam());
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(root->preloaderActive);
    EXPECT_EQ(mixer->masterVolume(), 1);
    EXPECT_FALSE(advert->listening());
    EXPECT_TRUE(playing("pop"));

    // A late second outcome finds nobody listening: no second unmute, no second step.
    mixer->setMasterVolume(0.25);
    advert->dispatcher.dispatchEvent(HomeAdvert::SCREEN_DISMISSED);
    advert->dispatcher.dispatchEvent(HomeAdvert::FAILED_LOAD);
    EXPECT_EQ(nexts, 1);
    // 0.25 is neither the muted 0 nor the restored 1, so a second unmute would show here.
    EXPECT_EQ(mixer->masterVolume(), 0.25);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, HomeStepAdvert,
                         ::testing::Values(HomeAdvert::SCREEN_DISMISSED, HomeAdvert::FAILED_LOAD));

TEST_F(HomeStep, StepGoneWhileTheAdvertIsUpLeavesNoListenerAndNoMutedGame) {
    auto step = playStep(advert);
    endIntro();
    send("btnPlay", rt::events::CLICK);
    ASSERT_EQ(mixer->masterVolume(), 0);
    // Disposing has to undo the mute itself, since the outcome that would normally do it no longer
    // has a listener.
    step->dispose();
    step.reset();
    EXPECT_FALSE(advert->listening());
    EXPECT_EQ(mixer->masterVolume(), 1);
    EXPECT_FALSE(root->preloaderActive);
    // Sent after the step has been destroyed: a listener left on the advert would now call into an
    // object that is gone.
    advert->dispatcher.dispatchEvent(HomeAdvert::SCREEN_DISMISSED);
    EXPECT_EQ(nexts, 0);
}

TEST_F(HomeStep, HoverPlaysDoAndDisposeEndsOnlyTheClicks) {
    auto step = playStep(advert);
    endIntro();
    send("btnPlay", rt::events::ROLL_OVER);
    EXPECT_TRUE(playing("Do"));
    CursorManager::getInstance().addHandsItem(button("tool"));
    step->dispose();
    // The second call checks that disposing again is harmless.
    step->dispose();
    EXPECT_EQ(CursorManager::getInstance().handsItem(), nullptr);
    send("btnPlay", rt::events::CLICK);
    send("btnMoreGame", rt::events::CLICK);
    EXPECT_EQ(nexts + moreGames, 0);
    EXPECT_EQ(advert->shows, 0);
    // Stopped first, because `Do` may still be active from the earlier hover; the last check then
    // proves that it was started anew.
    MusicController::getInstance().stop("Do");
    send("btnMoreGame", rt::events::ROLL_OVER);
    EXPECT_TRUE(playing("Do")) << "the hover sound stays with the buttons";
}

}  // namespace
}  // namespace sudrovan
