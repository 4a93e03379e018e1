/*
 * Checks the game's registered sounds against one table of names, length limits and looping. The
 * sounds are registered once for the whole parameterised suite, and each row is then looked up by
 * name and tested for length, peak level and clean ends. Loops are judged by the jump at their
 * seam and one-shots by near silence at both ends. A last test registers two more libraries and
 * demands identical samples, and its count ties the table to the full set of sounds.
 */
#include "library/sounds/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>

#include "runtime/audio/Synth.h"

namespace sudrovan {
namespace {

struct SoundCase {
    const char* name;
    double minMs;
    double maxMs;
    // Selects which rule for the ends applies: a smooth seam for a loop, near silence for a
    // one-shot.
    bool loops;
};

// gtest finds this by its name and the argument's type, and prints the sound's name in failures
// instead of the raw bytes of the struct.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.name;
}

// A newly registered sound needs a row here, because the last test compares the library's size
// with this table's.
const SoundCase kSounds[] = {
    {"BgMusic", 15000, 17000, true},
    {"pop", 40, 400, false},
    {"Do", 30, 300, false},
    {"Dian", 200, 1500, false},
    {"Caluo", 400, 3000, true},
    {"Kaiche", 500, 4000, true},
    {"Tan", 200, 1200, false},
    {"Yeti", 500, 4000, true},
    {"Ca2", 50, 500, false},
    {"sponge", 100, 800, false},
    {"shower", 500, 4000, true},
    {"popt", 20, 200, false},
    {"cheer", 600, 2000, false},
    {"hmm", 200, 1000, false},
    {"camera", 150, 600, false},
    // The answers to presses: short, so that a quick second press gets its own.
    {"tap", 40, 250, false},
    {"pageTurn", 100, 400, false},
    {"pickUp", 60, 300, false},
    {"putDown", 60, 300, false},
    {"ratchetClick", 100, 400, false},
    {"engineStart", 800, 2000, false},
    {"sirenWhoop", 300, 1000, false},
    {"radioBeep", 150, 600, false},
    {"doorClunk", 80, 400, false},
    {"notYet", 150, 500, false},
    {"jingle", 400, 1200, false},
    {"popLow", 50, 250, false},
    {"popMid", 50, 250, false},
    {"popHigh", 50, 250, false},
};

// One side of a stereo sound as floats.
std::vector<double> channel(const rt::SoundAsset& a, int side) {
    // Left and right samples alternate: frame 3 has its left sample at index 6 and its right one
    // at 7. Dividing by 32768 brings 16-bit values into the range from -1 up to just below 1.
    const auto both = a.interleavedStereo();
    std::vector<double> out(a.frameCount());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = both[2 * i + side] / 32768.0;
    return out;
}

// Root mean square of the differences between neighbouring samples. For {0, 0.1, 0} the squares
// add up to 0.02, divided by 2 steps gives 0.01, and the root is 0.1. It needs at least two
// samples, since it divides by the size minus one.
double rmsStep(const std::vector<double>& s) {
    double sum = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        sum += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    return std::sqrt(sum / double(s.size() - 1));
}

class GameSoundsTest : public ::testing::TestWithParam<SoundCase> {
  protected:
    // Synthesised once for the suite, as the game does once at start-up.
    static void SetUpTestSuite() {
        library = std::make_unique<rt::SoundLibrary>();
        registerGameSounds(*library);
    }
    static void TearDownTestSuite() { library.reset(); }
    // Static because gtest makes a new fixture object for each case, while the sounds have to last
    // through them all.
    static std::unique_ptr<rt::SoundLibrary> library;
};
std::unique_ptr<rt::SoundLibrary> GameSoundsTest::library;

TEST_P(GameSoundsTest, IsThereWithASensibleLengthAndLevel) {
    const auto& c = GetParam();
    const auto sound = library->find(c.name);
    ASSERT_NE(sound, nullptr);
    EXPECT_GE(sound->lengthMs(), c.minMs);
    EXPECT_LE(sound->lengthMs(), c.maxMs);
    const double peak = rt::synth::peakDbfs(sound->interleavedStereo());
    // A peak of -3 dBFS is about 0.71 of full scale and -20 dBFS is 0.1, so the loudest sample
    // must lie between the two.
    EXPECT_LE(peak, -3.0);
    EXPECT_GE(peak, -20.0);  // and clearly audible
}

TEST_P(GameSoundsTest, StartsAndEndsWithoutAClick) {
    const auto& c = GetParam();
    const auto sound = library->find(c.name);
    ASSERT_NE(sound, nullptr);
    for (int side = 0; side < 2; ++side) {
        const auto s = channel(*sound, side);
        // With a typical step of 0.02 a loop's seam may jump by up to 0.081. The added 0.001
        // leaves some room for very quiet sounds. For a one-shot the limit of 0.01 is about 328 in
        // 16-bit units.
        if (c.loops) {
            // The jump from the last sample back to the first is no bigger than the sound's own
            // typical steps.
            EXPECT_LE(std::abs(s.back() - s.front()), 4 * rmsStep(s) + 1e-3) << "side " << side;
        } else {
            // A one-shot begins and stops on (near) silence.
            EXPECT_LE(std::abs(s.front()), 0.01);
            EXPECT_LE(std::abs(s.back()), 0.01);
        }
    }
}

// The sound's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(All, GameSoundsTest, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameSounds, AreTheSameOnEveryRun) {
    rt::SoundLibrary a, b;
    registerGameSounds(a);
    registerGameSounds(b);
    // Fatal, because the loop below looks up each of a's names in b and dereferences the result.
    ASSERT_EQ(a.names(), b.names());
    // Each row is looked up by name in the suite above, so an equal count means that no sound is
    // registered without a row.
    EXPECT_EQ(a.size(), std::size(kSounds));
    for (const auto& name : a.names())
        EXPECT_EQ(a.find(name)->interleavedStereo(), b.find(name)->interleavedStereo()) << name;
}

}  // namespace
}  // namespace sudrovan
