#include "runtime/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/AudioTestSounds.h"
#include "fixtures/QuietTrace.h"
#include "runtime/core/Trace.h"

namespace rt {
namespace {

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
    EXPECT_EQ(beep->frameCount(), 11025u);
    EXPECT_DOUBLE_EQ(beep->lengthMs(), 250.0);
    EXPECT_TRUE(library.has("beep"));
    EXPECT_FALSE(library.has("Beep"));
    EXPECT_EQ(library.find("missing"), nullptr);
}

TEST_F(SoundLibraryTest, RefusesDuplicatesAndBrokenSamplesWithATraceLine) {
    ASSERT_TRUE(library.add("beep", testing::testSamples(250)));
    const auto first = library.find("beep");
    EXPECT_FALSE(library.add("beep", testing::testSamples(100)));
    EXPECT_EQ(library.find("beep"), first);  // the sound made first stays

    EXPECT_FALSE(library.add("empty", {}));
    EXPECT_FALSE(library.add("half", {1, 2, 3}));  // one and a half stereo frames
    EXPECT_FALSE(library.has("empty"));
    EXPECT_FALSE(library.has("half"));
    EXPECT_EQ(library.size(), 1u);
    EXPECT_NE(traceLog().find("'beep' is already"), std::string::npos);
    EXPECT_NE(traceLog().find("'half'"), std::string::npos);
}

TEST_F(SoundLibraryTest, ARecipeIsMadeOffTheCallersThreadAndFoundOnceMade) {
    std::thread::id maker;
    ASSERT_TRUE(library.addRecipe("beep", [&maker] {
        maker = std::this_thread::get_id();
        return testing::testSamples(250);
    }));
    EXPECT_TRUE(library.has("beep"));  // at once, before it is made
    EXPECT_FALSE(library.addRecipe("beep", [] { return testing::testSamples(100); }));
    EXPECT_FALSE(library.add("beep", testing::testSamples(100)));
    const auto beep = library.find("beep");  // waits for it
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->frameCount(), 11025u);
    EXPECT_NE(maker, std::this_thread::get_id());
    EXPECT_EQ(library.size(), 1u);
}

TEST_F(SoundLibraryTest, ARecipeWithBrokenSamplesLeavesItsNameWithoutASound) {
    ASSERT_TRUE(library.addRecipe("half", [] { return std::vector<std::int16_t>{1, 2, 3}; }));
    EXPECT_EQ(library.find("half"), nullptr);
    EXPECT_NE(traceLog().find("'half'"), std::string::npos);
}

}  // namespace
}  // namespace rt
