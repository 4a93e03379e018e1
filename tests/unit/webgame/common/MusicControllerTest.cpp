/*
 * Tests the music controller against a mixer without a device, so that what the controller reports
 * can be compared with what is really playing. The controller keeps a table from a name or key to
 * its latest channel, while the mixer knows all channels, including those the table has let go.
 * The controller is a singleton that works through the platform's sounds and mixer, so each test
 * sets those up first and then resets the instance. The music switch and the button that flips it
 * come on top of this.
 */
#include <gtest/gtest.h>

#include "doubles/GameApplication.h"
#include "fixtures/AudioTestSounds.h"
#include "fixtures/QuietTrace.h"
#include "runtime/application/Application.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "webgame/common/MusicController.h"
#include "webgame/commonLink/MusicButton.h"

namespace sudrovan {
namespace {

class Music : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    rt::SoundLibrary sounds;
    // Built over sounds and declared after it, so it is destroyed first and never outlives the
    // library it refers to.
    std::unique_ptr<rt::HeadlessMixer> mixer;

    void SetUp() override {
        rt::testing::addTestSound(sounds, "BgMusic", 2000);
        rt::testing::addTestSound(sounds, "pop", 100);
        rt::testing::addTestSound(sounds, "shower", 500);
        mixer = std::make_unique<rt::HeadlessMixer>(sounds);
        app.platform().sounds = &sounds;
        app.platform().mixer = mixer.get();
        MusicController::resetInstance();
    }
    // Runs before the fixture's members are destroyed, so the singleton goes while its mixer is
    // still there.
    void TearDown() override { MusicController::resetInstance(); }
    MusicController& music() { return MusicController::getInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    // Counts in the mixer and not in the controller's table, so channels the controller no longer
    // tracks are seen too.
    size_t playingOf(const std::string& name) const {
        size_t n = 0;
        for (const auto& c : mixer->playing())
            n += c.asset == name;
        return n;
    }
};

// The table holds one channel per name, and a second start overwrites the first. Stopping by name
// then reaches only the newer one; the older keeps playing, and the name reads as inactive.
TEST_F(Music, SameNameTwicePlaysTwoAndStopEndsOnlyTheSecond) {
    music().playSound("shower");
    const auto first = *music().getActiveChannel("shower");
    music().playSound("shower");
    const auto second = *music().getActiveChannel("shower");
    EXPECT_EQ(playingOf("shower"), 2u);
    music().stopSound("shower");
    EXPECT_TRUE(mixer->isPlaying(first));
    EXPECT_FALSE(mixer->isPlaying(second));
    EXPECT_FALSE(music().isActive("shower"));
}

TEST_F(Music, OnceLeavesTheTableAtItsEndEndlessStays) {
    music().playSound("pop", 1);
    music().playSound("shower");
    EXPECT_TRUE(music().isActive("pop"));
    frames(6);  // 250 ms: pop (100 ms) is over, shower (endless) is not
    EXPECT_FALSE(music().isActive("pop"));
    EXPECT_TRUE(music().isActive("shower"));
    // Thirty frames in all make 1250 ms, two and a half lengths of the 500 ms sound, so it must
    // have looped to be still active.
    frames(24);
    EXPECT_TRUE(music().isActive("shower"));
}

TEST_F(Music, SwitchedOffNewSoundsStartSilentAndSwitchingOnRestores) {
    music().isRunning(false);
    EXPECT_FALSE(music().isRunning());
    music().playSound("shower");
    EXPECT_DOUBLE_EQ(music().getSoundVolume("shower"), 0);
    // A volume set while the switch is off stays unheard and is not remembered: switching on
    // brings the sound to 1, not to 0.7.
    music().setSoundVolume("shower", 0.7);
    EXPECT_DOUBLE_EQ(music().getSoundVolume("shower"), 0);
    music().isRunning(true);
    EXPECT_DOUBLE_EQ(music().getSoundVolume("shower"), 1);
    EXPECT_DOUBLE_EQ(music().getSoundVolume("BgMusic"), 1);
}

// Switching off mutes and does not stop. BgMusic is even started here, at volume 0, so that
// switching on only has to raise the volume of the channel that is already there.
TEST_F(Music, SwitchOffBeforeAnyMusicStartsBgMusicSilently) {
    music().isRunning(false);
    ASSERT_TRUE(music().isActive("BgMusic"));
    EXPECT_DOUBLE_EQ(music().getSoundVolume("BgMusic"), 0);
    EXPECT_EQ(playingOf("BgMusic"), 1u);
    music().isRunning(true);
    EXPECT_EQ(playingOf("BgMusic"), 1u);  // started once, never twice
}

// The two ways to start a sound differ in one side effect: play() also turns the mixer's master
// volume up to 1, while playSound() leaves a muted mixer muted.
TEST_F(Music, PlayRaisesMasterVolumePlaySoundDoesNot) {
    mixer->setMasterVolume(0);
    music().playSound("pop", 1);
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 0);
    music().play("pop", 1);
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 1);
}

// The setting is not for the background music alone: it changes what is playing now and is the
// starting volume for sounds begun later.
TEST_F(Music, BgSoundVolumeReachesTrackedAndLaterSounds) {
    music().isRunning(true);
    music().playSound("shower");
    music().setBgSoundVolume(0.25);
    EXPECT_DOUBLE_EQ(music().getSoundVolume("BgMusic"), 0.25);
    EXPECT_DOUBLE_EQ(music().getSoundVolume("shower"), 0.25);
    music().playSound("pop");
    EXPECT_DOUBLE_EQ(music().getSoundVolume("pop"), 0.25);
}

TEST_F(Music, MissingNameIsLoggedAndNothingTracked) {
    const rt::testing::QuietTrace quiet;
    rt::clearTraceLog();
    music().playSound("nope");
    music().playKeySound("nope2", "k");
    EXPECT_NE(rt::traceLog().find("soundError:nope"), std::string::npos);
    // The two calls fail differently: playSound() logs the missing name, playKeySound() stays
    // silent. This check also proves that the match above came from "nope" and not from the longer
    // "nope2".
    EXPECT_EQ(rt::traceLog().find("nope2"), std::string::npos);
    EXPECT_FALSE(music().isActive("nope"));
    // An untracked name reads as -1, which keeps it apart from a tracked sound that is muted at 0.
    EXPECT_DOUBLE_EQ(music().getSoundVolume("nope"), -1);
    music().stop("nope");  // harmless
}

TEST_F(Music, KeySoundsAndStopAll) {
    music().playKeySound("shower", "water");
    EXPECT_TRUE(music().isActive("water"));
    const auto id = *music().getActiveChannel("water");
    music().stopKeySound("water");
    EXPECT_FALSE(music().isActive("water"));
    // Stopping by key only drops the key from the table; the channel itself plays on in the mixer.
    EXPECT_TRUE(mixer->isPlaying(id));
    music().playSound("shower");
    music().playSound("pop");
    music().stopAllSound();
    EXPECT_FALSE(music().isActive("pop"));
    EXPECT_EQ(playingOf("pop"), 0u);
}

// Without BgMusic in the library the switch has nothing to act on, so it ignores the call and goes
// on reading true. With no fixture here, the test resets the singleton itself, the second time
// before the local mixer goes out of scope.
TEST(MusicWithoutBg, SwitchIsInertAndReadsTrue) {
    sudrovan::GameApplication app;
    rt::SoundLibrary sounds;
    rt::testing::addTestSound(sounds, "pop", 100);
    rt::HeadlessMixer mixer(sounds);
    app.platform().sounds = &sounds;
    app.platform().mixer = &mixer;
    MusicController::resetInstance();
    MusicController::getInstance().isRunning(false);
    EXPECT_TRUE(MusicController::getInstance().isRunning());
    EXPECT_TRUE(mixer.playing().empty());
    MusicController::resetInstance();
}

}  // namespace
}  // namespace sudrovan

namespace sudrovan {
namespace {

TEST_F(Music, ButtonStartsMusicWhenShownAndFlipsOnTap) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "MusicButton";
    t->totalFrames = 2;
    t->placements.push_back({"face",
                             1,
                             2,
                             [] {
                                 auto c = std::make_shared<rt::Container>();
                                 c->graphics().beginFill(0xFFD84D);
                                 // A circle around the origin, so a press at the button's own
                                 // position, (100, 100), hits its middle.
                                 c->graphics().drawCircle(0, 0, 50);
                                 return std::static_pointer_cast<rt::DisplayObject>(c);
                             },
                             {}});
    auto button = std::make_shared<MusicButton>(t);
    button->setPosition(100, 100);
    EXPECT_FALSE(music().isActive("BgMusic"));
    // Joining the stage is what starts the music; no frame has to run first.
    app.stage().addChild(button);
    EXPECT_TRUE(music().isActive("BgMusic"));
    EXPECT_EQ(button->currentFrame(), MusicButton::ON_FRAME);
    app.pointerDown(100, 100);
    app.pointerUp(100, 100);
    EXPECT_FALSE(music().isRunning());
    EXPECT_EQ(button->currentFrame(), MusicButton::OFF_FRAME);
    EXPECT_DOUBLE_EQ(music().getSoundVolume("BgMusic"), 0);
    // One tap mutes the channel and leaves it playing, so the count stays at 1 while the volume is
    // 0.
    EXPECT_EQ(playingOf("BgMusic"), 1u);
}

}  // namespace
}  // namespace sudrovan
