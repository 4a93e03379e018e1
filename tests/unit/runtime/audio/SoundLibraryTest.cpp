#include "runtime/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/AudioTestSounds.h"
#include "fixtures/QuietTrace.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

// Far longer than making a test sound takes: only a lookup left waiting runs out of it.
constexpr auto kPatience = std::chrono::seconds(10);

class SoundLibraryTest : public ::testing::Test {
  protected:
    rt::testing::QuietTrace quiet;
    void SetUp() override { clearTraceLog(); }
    SoundLibrary library;
};

TEST_F(SoundLibraryTest, FindsByNameAndKnowsTheLength) {
    ASSERT_TRUE(library.add("beep", testing::testSamples(250)));
    const auto beep = library.find("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name(), "beep");
    // 250 ms at 44100 frames a second. A frame is one left and one right sample, so the data holds
    // twice as many numbers.
    EXPECT_EQ(beep->frameCount(), 11025u);
    EXPECT_DOUBLE_EQ(beep->lengthMs(), 250.0);
    EXPECT_TRUE(library.has("beep"));
    // Names are matched with their case.
    EXPECT_FALSE(library.has("Beep"));
    EXPECT_EQ(library.find("missing"), nullptr);
}

// Both sides the same: one is kept, and played back as both; anything else keeps both.
TEST(SoundAsset, KeepsOneSideOnlyWhenBothAreTheSameAndPlaysBackWhatItWasGiven) {
    struct Case {
        const char* what;
        std::vector<std::int16_t> given;
        int kept;
    };
    const std::vector<std::int16_t> sameSides = testing::testSamples(20);
    std::vector<std::int16_t> oneFrameDiffers = sameSides;
    oneFrameDiffers[oneFrameDiffers.size() - 1] += 1;  // the last right sample only
    std::vector<std::int16_t> swapped = sameSides;
    for (std::size_t i = 1; i < swapped.size(); i += 2)
        swapped[i] = static_cast<std::int16_t>(-swapped[i]);
    const Case cases[] = {{"same sides", sameSides, 1},
                          {"one frame differs", oneFrameDiffers, 2},
                          {"opposite sides", swapped, 2}};
    for (const auto& c : cases) {
        const SoundAsset asset("s", c.given);
        EXPECT_EQ(asset.keptChannels(), c.kept) << c.what;
        EXPECT_EQ(asset.kept().size(), c.given.size() / 2 * std::size_t(c.kept)) << c.what;
        EXPECT_EQ(asset.frameCount(), c.given.size() / 2) << c.what;
        EXPECT_EQ(asset.interleavedStereo(), c.given) << c.what;
    }
}

TEST_F(SoundLibraryTest, RefusesDuplicatesAndBrokenSamplesWithATraceLine) {
    ASSERT_TRUE(library.add("beep", testing::testSamples(250)));
    const auto first = library.find("beep");
    EXPECT_FALSE(library.add("beep", testing::testSamples(100)));
    // Comparing the pointers shows that the very same sound object is kept, not merely the name.
    EXPECT_EQ(library.find("beep"), first);  // the sound made first stays

    EXPECT_FALSE(library.add("empty", {}));
    EXPECT_FALSE(library.add("half", {1, 2, 3}));  // one and a half stereo frames
    EXPECT_FALSE(library.has("empty"));
    EXPECT_FALSE(library.has("half"));
    EXPECT_EQ(library.size(), 1u);
    EXPECT_NE(traceLog().find("'beep' is already"), std::string::npos);
    EXPECT_NE(traceLog().find("'half'"), std::string::npos);
}

TEST_F(SoundLibraryTest, RecipesWaitForTheStartAndAreThenMadeOffTheCallersThread) {
    std::thread::id maker;
    ASSERT_TRUE(library.addRecipe("beep", [&maker] {
        maker = std::this_thread::get_id();
        return testing::testSamples(250);
    }));
    EXPECT_TRUE(library.has("beep"));  // at once, before it is made
    EXPECT_FALSE(library.addRecipe("beep", [] { return testing::testSamples(100); }));
    EXPECT_FALSE(library.add("beep", testing::testSamples(100)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(library.isMade("beep"));  // nothing competes with the start for the processor
    library.startMaking();
    library.startMaking();  // once is enough
    while (!library.isMade("beep"))
        std::this_thread::yield();
    const auto beep = library.find("beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->frameCount(), 11025u);
    EXPECT_NE(maker, std::this_thread::get_id());
    EXPECT_EQ(library.size(), 1u);
}

// A sound asked for before its turn (a press in the first second) plays at once: made by the
// thread that asks, neither waiting for the start nor for the sounds queued before it.
TEST_F(SoundLibraryTest, ASoundAskedForBeforeItIsMadeIsMadeThereAndThen) {
    {
        SoundLibrary unstarted;
        ASSERT_TRUE(unstarted.addRecipe("early", [] { return testing::testSamples(100); }));
        auto early = std::async(std::launch::async, [&] { return unstarted.find("early"); });
        const bool answered = early.wait_for(kPatience) == std::future_status::ready;
        unstarted.startMaking();  // ends a lookup left waiting
        ASSERT_TRUE(answered) << "the sound waited for the library's start";
        EXPECT_EQ(early.get()->frameCount(), 4410u);
    }

    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> begun;
    ASSERT_TRUE(library.addRecipe("slow", [released, &begun] {
        begun.set_value();
        released.wait();
        return testing::testSamples(250);
    }));
    std::thread::id maker;
    ASSERT_TRUE(library.addRecipe("tap", [&maker] {
        maker = std::this_thread::get_id();
        return testing::testSamples(50);
    }));
    library.startMaking();
    begun.get_future().wait();  // the worker is busy with "slow"
    auto tap = std::async(std::launch::async, [this] { return library.find("tap"); });
    const bool answered = tap.wait_for(kPatience) == std::future_status::ready;
    release.set_value();
    ASSERT_TRUE(answered) << "the tap's sound waited behind the sound being made";
    ASSERT_NE(tap.get(), nullptr);
    EXPECT_EQ(library.find("tap")->frameCount(), 2205u);
    EXPECT_EQ(library.find("slow")->frameCount(), 11025u);  // waits for the worker's
    EXPECT_NE(maker, std::thread::id());
}

// Registering succeeds because the samples do not exist yet and cannot be checked. The failure
// appears later as a null result from find(), and the log is read after that call so the recipe
// has run.
TEST_F(SoundLibraryTest, ARecipeWithBrokenSamplesLeavesItsNameWithoutASound) {
    ASSERT_TRUE(library.addRecipe("half", [] { return std::vector<std::int16_t>{1, 2, 3}; }));
    EXPECT_EQ(library.find("half"), nullptr);
    EXPECT_NE(traceLog().find("'half'"), std::string::npos);
}

}  // namespace
}  // namespace rt
