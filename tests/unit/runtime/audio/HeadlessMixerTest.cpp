/*
 * Drives the mixer by hand and checks which sounds are playing and when their ends are reported.
 * Time passes only when a test calls update() with an absolute time in milliseconds, so a run is
 * exact and needs no waiting. play() gives an optional channel id that later calls use to stop the
 * sound, set its volume or ask about it. During update() the end listener appends the ids of
 * finished sounds to a list shared through the fixture, and the tests compare that list with what
 * they started.
 */
#include "runtime/audio/HeadlessMixer.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "fixtures/AudioTestSounds.h"
#include "fixtures/QuietTrace.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

// One frame at 24 frames per second, about 41.67 ms.
constexpr double kFrameMs = 1000.0 / 24;

// The library is declared before the mixer because the mixer is built from it. The two sounds last
// 500 ms and 100 ms, and the due times in the tests follow from these lengths.
class HeadlessMixerTest : public ::testing::Test {
  protected:
    rt::testing::QuietTrace quiet;
    HeadlessMixerTest() {
        testing::addTestSound(library, "beep", 500);
        testing::addTestSound(library, "tick", 100);
        mixer.setEndListener([this](ChannelId id) { ended.push_back(id); });
    }
    void SetUp() override { clearTraceLog(); }

    // Runs whole frames from the mixer's current time until `untilMs`.
    void runFramesUntil(double untilMs) {
        // Adding the frame length again and again can end slightly above the exact multiple, so
        // without the small allowance the last frame could be skipped. frameTime is kept between
        // calls, so a later call continues where the last one stopped.
        while (frameTime + kFrameMs <= untilMs + 1e-9) {
            frameTime += kFrameMs;
            mixer.update(frameTime);
        }
    }

    SoundLibrary library;
    HeadlessMixer mixer{library};
    std::vector<ChannelId> ended;
    double frameTime = 0;
};

struct LoopCase {
    int loops;
    double endMs;
};
// GoogleTest finds this function by its argument type and uses it to describe the parameter in its
// output.
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.loops << " loops";
}

class HeadlessMixerLoops : public HeadlessMixerTest,
                           public ::testing::WithParamInterface<LoopCase> {};

// The count is the total number of plays, not the repeats after the first: 3 plays of 500 ms end
// at 1500 ms. The sound must still play 1 ms before that.
TEST_P(HeadlessMixerLoops, EndsAfterItsLengthTimesItsPlays) {
    const auto id = mixer.play("beep", GetParam().loops);
    ASSERT_TRUE(id);
    mixer.update(GetParam().endMs - 1);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(mixer.isPlaying(*id));
    mixer.update(GetParam().endMs);
    ASSERT_EQ(ended, std::vector{*id});
    EXPECT_FALSE(mixer.isPlaying(*id));
    mixer.update(GetParam().endMs * 10);
    EXPECT_EQ(ended.size(), 1u);  // reported once
}

INSTANTIATE_TEST_SUITE_P(Counts, HeadlessMixerLoops,
                         ::testing::Values(LoopCase{1, 500}, LoopCase{3, 1500},
                                           LoopCase{0, 500} /* nothing asked: once */));

// Both a negative count and INT_MAX mean endless. The update reaches ten million lengths of the
// 100 ms sound.
TEST_F(HeadlessMixerTest, EndlessSoundsNeverEnd) {
    const auto a = mixer.play("tick", -1);
    const auto b = mixer.play("tick", INT_MAX);
    ASSERT_TRUE(a && b);
    mixer.update(1e9);
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(mixer.isPlaying(*a));
    EXPECT_TRUE(mixer.isPlaying(*b));
    EXPECT_TRUE(mixer.playing()[0].endless);
}

TEST_F(HeadlessMixerTest, EndsOnTheFirstFrameAtOrPastItsLength) {
    runFramesUntil(3 * kFrameMs);  // starts at 125 ms, so it is due at 625 ms, which is frame 15
    const auto id = mixer.play("beep", 1);
    // Frame 14 is at about 583.3 ms, still short of the due time.
    runFramesUntil(14 * kFrameMs);
    EXPECT_TRUE(ended.empty());
    runFramesUntil(15 * kFrameMs);
    EXPECT_EQ(ended, std::vector{*id});
}

// The listener hears only of sounds that reach their end, whether the others were stopped singly
// or all at once.
TEST_F(HeadlessMixerTest, StoppedSoundsReportNoEnd) {
    const auto a = mixer.play("beep", 1);
    const auto b = mixer.play("tick", 1);
    mixer.stop(*a);
    mixer.stopAll();
    mixer.update(10000);
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(mixer.isPlaying(*a));
    EXPECT_FALSE(mixer.isPlaying(*b));
    EXPECT_TRUE(mixer.playing().empty());
}

// Slots are reused, so an id must carry more than its slot number. Calls through an outdated id do
// nothing, and its volume reads as 0.
TEST_F(HeadlessMixerTest, AnOldIdNeverReachesTheNextSoundInItsSlot) {
    const auto old = mixer.play("beep", 1);
    mixer.stop(*old);
    const auto next = mixer.play("tick", -1);
    ASSERT_TRUE(next);
    ASSERT_EQ(next->slot, old->slot);  // same slot, new sound
    EXPECT_NE(*next, *old);

    EXPECT_FALSE(mixer.isPlaying(*old));
    mixer.setVolume(*old, 0.1);
    mixer.stop(*old);
    EXPECT_TRUE(mixer.isPlaying(*next));
    EXPECT_DOUBLE_EQ(mixer.volume(*next), 1.0);
    EXPECT_DOUBLE_EQ(mixer.volume(*old), 0.0);
}

// Both sounds end within one update, at 200 ms and 500 ms. They are reported by end time, although
// the longer one was started first.
TEST_F(HeadlessMixerTest, ReportsSeveralEndsEarliestFirst) {
    const auto longer = mixer.play("beep", 1);
    const auto shorter = mixer.play("tick", 2);
    mixer.update(600);
    EXPECT_EQ(ended, (std::vector{*shorter, *longer}));
}

// The listener calls play() while update() is still running, so the mixer must allow its channels
// to change during the report.
TEST_F(HeadlessMixerTest, ListenerMayStartTheNextSound) {
    std::optional<ChannelId> again;
    mixer.setEndListener([&](ChannelId) { again = mixer.play("tick", 1); });
    mixer.play("tick", 1);
    mixer.update(100);
    ASSERT_TRUE(again);
    EXPECT_TRUE(mixer.isPlaying(*again));
    mixer.update(150);
    EXPECT_TRUE(mixer.isPlaying(*again));  // starts at 100 ms, ends at 200 ms
}

// The sound has played 200 of its 500 ms when paused. Time spent paused does not count, so after
// resuming at 10000 ms the remaining 300 ms run out at 10300 ms.
TEST_F(HeadlessMixerTest, PausedChannelsHoldTheirPlace) {
    const auto id = mixer.play("beep", 1);
    mixer.update(200);
    mixer.pauseAll();
    EXPECT_TRUE(mixer.paused());
    mixer.update(10000);
    EXPECT_TRUE(ended.empty());
    mixer.resumeAll();
    mixer.update(10299);
    EXPECT_TRUE(ended.empty());
    mixer.update(10300);
    EXPECT_EQ(ended, std::vector{*id});
}

// Channel and master volumes are separate and both are held between 0 and 1.
TEST_F(HeadlessMixerTest, VolumesAreClampedAndListed) {
    const auto id = mixer.play("beep", 1);
    mixer.setVolume(*id, 0.25);
    ASSERT_EQ(mixer.playing().size(), 1u);
    EXPECT_EQ(mixer.playing()[0].asset, "beep");
    EXPECT_DOUBLE_EQ(mixer.playing()[0].volume, 0.25);
    mixer.setVolume(*id, 7);
    EXPECT_DOUBLE_EQ(mixer.volume(*id), 1.0);
    mixer.setVolume(*id, -1);
    EXPECT_DOUBLE_EQ(mixer.volume(*id), 0.0);

    EXPECT_DOUBLE_EQ(mixer.masterVolume(), 1.0);
    mixer.setMasterVolume(0.4);
    EXPECT_DOUBLE_EQ(mixer.masterVolume(), 0.4);
    mixer.setMasterVolume(2);
    EXPECT_DOUBLE_EQ(mixer.masterVolume(), 1.0);
}

// Code may ask for a missing sound over and over, so the name is logged only the first time.
TEST_F(HeadlessMixerTest, UnknownSoundIsNotPlayedAndLoggedOnce) {
    EXPECT_FALSE(mixer.play("nope", 1));
    EXPECT_FALSE(mixer.play("nope", 1));
    const auto& log = traceLog();
    const auto first = log.find("no sound named 'nope'");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("no sound named 'nope'", first + 1), std::string::npos);
}

// Endless sounds fill every channel so that none frees itself. A further play() is refused instead
// of cutting off a running sound, and stopping one makes exactly that slot available again.
TEST_F(HeadlessMixerTest, NoFreeChannelMeansNoChannel) {
    std::vector<ChannelId> ids;
    for (int i = 0; i < Mixer::kDefaultChannels; ++i) {
        const auto id = mixer.play("tick", -1);
        ASSERT_TRUE(id) << "channel " << i;
        ids.push_back(*id);
    }
    EXPECT_FALSE(mixer.play("tick", 1));
    EXPECT_NE(traceLog().find("every channel is busy"), std::string::npos);
    mixer.stop(ids[5]);
    const auto freed = mixer.play("beep", 1);
    ASSERT_TRUE(freed);
    EXPECT_EQ(freed->slot, ids[5].slot);
}

}  // namespace
}  // namespace rt
