#include "runtime/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "fixtures/AudioTestSounds.h"
#include "fixtures/QuietTrace.h"
#include "runtime/audio/SoundLibrary.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
  public:
    // The old value is copied because setenv may invalidate the pointer that getenv returned. The
    // name is kept as a bare pointer, so it has to outlive this object, as a string literal does.
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed again rather than left empty. Nested scopes
    // unwind in reverse order, so each one puts back the value it found.
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Points SDL at an audio driver (the dummy one needs no sound card and runs in real time).
struct AudioDriver : ScopedEnv {
    explicit AudioDriver(const char* name) : ScopedEnv("SDL_AUDIODRIVER", name) {}
};

class SdlMixerTest : public ::testing::Test {
  protected:
    rt::testing::QuietTrace quiet;
    SdlMixerTest() {
        testing::addTestSound(library, "blip", 40);
        testing::addTestSound(library, "long", 5000);
    }
    void SetUp() override { clearTraceLog(); }

    // Calls update() as the frame loop would until `done` holds or two seconds pass.
    template <typename Done>
    bool updateUntil(Mixer& mixer, Done done) {
        // The steady clock is not moved by changes to the system time, so the limit holds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Game time stays at 0 here, so with an open device an end can only come from the
            // device having played the sound.
            mixer.update(0);
        }
        return true;
    }

    // Set when the fixture is built, before a test body creates its mixer. A test that needs
    // another driver declares its own AudioDriver, which is undone before this one.
    AudioDriver driver{"dummy"};
    SoundLibrary library;
    std::vector<ChannelId> ended;
};

// Two plays of 40 ms take about 80 ms, well inside the two seconds updateUntil() allows. The id's
// slot is also SDL_mixer's channel number, so both views of the channel can be compared.
TEST_F(SdlMixerTest, ReportsANaturalEndThroughUpdate) {
    SdlMixer mixer(library);
    ASSERT_TRUE(mixer.deviceOpen()) << traceLog();
    mixer.setEndListener([&](ChannelId id) { ended.push_back(id); });
    const auto id = mixer.play("blip", 2);
    ASSERT_TRUE(id);
    EXPECT_TRUE(mixer.isPlaying(*id));
    EXPECT_EQ(Mix_Playing(id->slot), 1);
    ASSERT_TRUE(updateUntil(mixer, [&] { return !ended.empty(); }));
    EXPECT_EQ(ended, std::vector{*id});
    EXPECT_FALSE(mixer.isPlaying(*id));
    EXPECT_EQ(Mix_Playing(id->slot), 0);
}

// What the device played, through SDL's disk driver (it writes the output to a file, faster than
// real time): `play` starts sounds on the mixer and returns once they are over.
template <typename Play>
std::vector<std::int16_t> deviceOutput(const SoundLibrary& library, Play play) {
    const std::string file =
        ::testing::TempDir() + "sdl-mixer-output-" + std::to_string(getpid()) + ".raw";
    {
        AudioDriver disk("disk");
        ScopedEnv path("SDL_DISKAUDIOFILE", file);
        ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
        SdlMixer mixer(library);
        EXPECT_TRUE(mixer.deviceOpen()) << traceLog();
        if (mixer.deviceOpen())
            play(mixer);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> out;
    std::int16_t sample;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        out.push_back(sample);
    std::remove(file.c_str());
    return out;
}

TEST_F(SdlMixerTest, WritesTheSoundAtTheMasterVolumeToTheDevice) {
    // "blip" has the same two sides, kept as one; "wide" has opposite sides, both kept. Each is
    // played twice in a row: what one play makes for the device is gone before the next.
    std::vector<std::int16_t> wide = testing::testSamples(40);
    for (std::size_t i = 1; i < wide.size(); i += 2)
        wide[i] = static_cast<std::int16_t>(-wide[i]);
    ASSERT_TRUE(library.add("wide", wide));
    ASSERT_EQ(library.find("blip")->keptChannels(), 1);
    ASSERT_EQ(library.find("wide")->keptChannels(), 2);
    for (const char* name : {"blip", "wide"}) {
        const auto out = deviceOutput(library, [&](SdlMixer& mixer) {
            mixer.setEndListener([&](ChannelId id) { ended.push_back(id); });
            mixer.setMasterVolume(0.5);
            for (int play = 1; play <= 2; ++play) {
                ASSERT_TRUE(mixer.play(name, 1)) << name;
                ASSERT_TRUE(updateUntil(mixer, [&] { return ended.size() == std::size_t(play); }));
            }
        });
        ended.clear();
        std::size_t loud = 0;
        int peak = 0;
        for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
            peak = std::max({peak, std::abs(int(out[i])), std::abs(int(out[i + 1]))});
            loud += out[i] != 0;
            // Each side as the sound has it: the same, or opposite.
            EXPECT_EQ(out[i + 1], std::string(name) == "wide" ? -out[i] : out[i]) << name << i;
            if (HasFailure())
                return;
        }
        EXPECT_NEAR(peak, 500, 4) << name;  // the test sound's ±1000, at half volume
        const std::size_t soundFrames = testing::testSamples(40).size() / 2;
        EXPECT_GE(loud, 2 * soundFrames * 9 / 10) << name;  // all of it, twice
        EXPECT_LE(loud, 2 * soundFrames) << name;
    }
}

// What a play makes for the device goes when its sound stops, but not while another channel
// still plays the same sound.
TEST_F(SdlMixerTest, StoppingOneOfTwoChannelsOfASoundLeavesTheOtherPlaying) {
    SdlMixer mixer(library);
    ASSERT_TRUE(mixer.deviceOpen());
    const auto first = mixer.play("long", 1);
    const auto second = mixer.play("long", 1);
    ASSERT_TRUE(first && second);
    mixer.stop(*first);
    EXPECT_EQ(Mix_Playing(first->slot), 0);
    EXPECT_EQ(Mix_Playing(second->slot), 1);
    EXPECT_TRUE(mixer.isPlaying(*second));
    mixer.stop(*second);
    EXPECT_TRUE(mixer.play("long", 1));  // made again for the next play
}

// The wait ends at the first report. If the stopped sound were reported too early or by mistake,
// its id would show up in the list and the comparison would fail.
TEST_F(SdlMixerTest, StopSilencesTheChannelAndReportsNoEnd) {
    SdlMixer mixer(library);
    ASSERT_TRUE(mixer.deviceOpen());
    mixer.setEndListener([&](ChannelId id) { ended.push_back(id); });
    const auto stopped = mixer.play("blip", 1);
    ASSERT_TRUE(stopped);
    mixer.stop(*stopped);
    EXPECT_EQ(Mix_Playing(stopped->slot), 0);
    // A sound that really ends afterwards, in the same slot, is the only one reported.
    const auto next = mixer.play("blip", 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->slot, stopped->slot);
    ASSERT_TRUE(updateUntil(mixer, [&] { return !ended.empty(); }));
    EXPECT_EQ(ended, std::vector{*next});
}

TEST_F(SdlMixerTest, VolumesReachTheDevice) {
    SdlMixer mixer(library);
    ASSERT_TRUE(mixer.deviceOpen());
    mixer.setMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(mixer.masterVolume(), 0.5);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    mixer.setMasterVolume(3);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);

    const auto id = mixer.play("long", -1);
    ASSERT_TRUE(id);
    EXPECT_EQ(Mix_Volume(id->slot, -1), MIX_MAX_VOLUME);  // a new sound starts at full volume
    mixer.setVolume(*id, 0.25);
    EXPECT_EQ(Mix_Volume(id->slot, -1), MIX_MAX_VOLUME / 4);
    EXPECT_DOUBLE_EQ(mixer.volume(*id), 0.25);
}

// A pause covers the mixer as a whole, not just the channels busy at that moment: a sound started
// during the pause has to be held until resumeAll().
TEST_F(SdlMixerTest, PauseHoldsEveryChannel) {
    SdlMixer mixer(library);
    ASSERT_TRUE(mixer.deviceOpen());
    const auto id = mixer.play("long", 1);
    // SDL_mixer records a pause as the tick count it happened at, so a pause at tick 0 is lost.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    mixer.pauseAll();
    EXPECT_EQ(Mix_Paused(id->slot), 1);
    const auto later = mixer.play("long", 1);  // started while in the background: held too
    EXPECT_EQ(Mix_Paused(later->slot), 1);
    mixer.resumeAll();
    EXPECT_EQ(Mix_Paused(id->slot), 0);
    EXPECT_FALSE(mixer.paused());
}

// The sounds are endless, so the channels stay taken. Neither refused call, one for want of a
// channel and one for an unknown name, may change the list of playing sounds.
TEST_F(SdlMixerTest, NoFreeChannelMeansNoChannel) {
    SdlMixer mixer(library);
    ASSERT_TRUE(mixer.deviceOpen());
    for (int i = 0; i < Mixer::kDefaultChannels; ++i)
        ASSERT_TRUE(mixer.play("long", -1)) << i;
    EXPECT_FALSE(mixer.play("blip", 1));
    EXPECT_FALSE(mixer.play("missing", 1));
    EXPECT_EQ(mixer.playing().size(), static_cast<std::size_t>(Mixer::kDefaultChannels));
}

// SDL knows no driver of this name, so the device cannot be opened. The mixer then goes by the
// time given to update(), and the 5000 ms sound is still playing at 4999 and over at 5000.
TEST_F(SdlMixerTest, WithoutADeviceItPlaysSilentlyOnGameTime) {
    AudioDriver broken("no-such-driver");
    SdlMixer mixer(library);
    EXPECT_FALSE(mixer.deviceOpen());
    EXPECT_NE(traceLog().find("no audio device"), std::string::npos);
    mixer.setEndListener([&](ChannelId id) { ended.push_back(id); });
    const auto id = mixer.play("long", 1);
    ASSERT_TRUE(id);
    mixer.setMasterVolume(0.3);
    EXPECT_DOUBLE_EQ(mixer.masterVolume(), 0.3);
    mixer.update(4999);
    EXPECT_TRUE(ended.empty());
    mixer.update(5000);
    EXPECT_EQ(ended, std::vector{*id});
}

// The second mixer finds the device in use and plays silently. Its destruction at the end of the
// inner block must not close the device under the first one.
TEST_F(SdlMixerTest, ASecondMixerWhileTheDeviceIsTakenStaysSilent) {
    SdlMixer first(library);
    ASSERT_TRUE(first.deviceOpen());
    {
        SdlMixer second(library);
        EXPECT_FALSE(second.deviceOpen());
        EXPECT_TRUE(second.play("blip", 1));
    }
    EXPECT_TRUE(first.play("blip", 1));  // the first one keeps its device
    // Mix_QuerySpec returns how many times the device has been opened, so 1 means a single open
    // that is still in force.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 1);
}

}  // namespace
}  // namespace rt
