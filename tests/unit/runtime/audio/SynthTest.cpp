/*
 * Checks the synthesiser's building blocks by measuring the buffers they return: oscillators,
 * sweeps, filters, envelopes, mixing, loop crossfades, level control and conversion to PCM.
 * Expected values come from formulas or from counting samples rather than from stored recordings.
 * Buffers hold floating-point samples with full scale at 1.0, and toPcm() turns them into
 * interleaved 16-bit stereo.
 */
#include "runtime/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace rt::synth {
namespace {

// The largest step between neighbouring samples, and the step across the loop's join.
double largestStep(const Buffer& b) {
    // The yardstick for joinStep(): a loop's join is inaudible as a click when its step is no
    // larger than those inside the buffer.
    double m = 0;
    for (std::size_t i = 1; i < b.size(); ++i)
        m = std::max(m, double(std::abs(b[i] - b[i - 1])));
    return m;
}
// The buffer must not be empty, since front() and back() need an element.
double joinStep(const Buffer& b) {
    return std::abs(b.front() - b.back());
}

// Sends a sine of about full scale through the filter, so the peak that remains is close to the
// filter's gain at that frequency.
double amplitudeAfter(double hz, void (*filter)(Buffer&, double), double cutoff) {
    Buffer b = tone(Wave::Sine, hz, 0.5);
    filter(b, cutoff);
    return peak(Buffer(b.begin() + b.size() / 2, b.end()));  // past the filter's settling
}

// Compares single samples with the closed formula, in which the level falls to about 0.37 after
// 0.1 s. The late samples would show an error that builds up along the buffer.
TEST(Synth, DecayingSineIsAnExponentiallyDampedSine) {
    const Buffer b = decayingSine(440, 0.5, 0.1);
    ASSERT_EQ(b.size(), samplesFor(0.5));
    for (const std::size_t i : {0u, 1u, 2u, 100u, 5000u, 20000u}) {
        const double t = double(i) / kRate;
        EXPECT_NEAR(b[i], std::exp(-t / 0.1) * std::sin(2 * std::numbers::pi * 440 * t), 1e-4)
            << "sample " << i;
    }
}

TEST(Synth, OscillatorsStartOnSilenceAndStayInRange) {
    for (const Wave w : {Wave::Sine, Wave::Triangle, Wave::SoftSquare, Wave::Noise}) {
        const Buffer b = tone(w, 330, 0.2, 7);
        EXPECT_EQ(b.size(), samplesFor(0.2));
        EXPECT_LE(peak(b), 1.0);
        EXPECT_GT(peak(b), 0.9);
        // Noise begins at a random value, so only the periodic waves must start at zero.
        if (w != Wave::Noise) {
            EXPECT_EQ(b[0], 0.0f);
        }
    }
    EXPECT_EQ(tone(Wave::Noise, 0, 0.1, 3), tone(Wave::Noise, 0, 0.1, 3));  // seeded
    EXPECT_NE(tone(Wave::Noise, 0, 0.1, 3), tone(Wave::Noise, 0, 0.1, 4));
}

TEST(Synth, SweepEndsAtItsTargetFrequency) {
    // Count zero crossings over the last 50 ms of a 200 → 800 Hz glide.
    const Buffer b = sweep(Wave::Sine, 200, 800, 1.0);
    int crossings = 0;
    for (std::size_t i = b.size() - samplesFor(0.05); i < b.size(); ++i)
        crossings += (b[i - 1] < 0) != (b[i] < 0);
    // A cycle crosses zero twice, so 78 crossings are 39 cycles in 0.05 s, or 780 Hz. One cycle
    // more or less moves the result by 20 Hz, hence the wide tolerance.
    EXPECT_NEAR(crossings / 2 / 0.05, 780, 40);
}

// An ideal one-pole low-pass has a gain of 1/√(1 + (f/cutoff)²): about 0.995 for 100 Hz at a
// cutoff of 1000, and about 0.05 for 10000 Hz at 500. The high-pass mirrors this.
TEST(Synth, OnePoleFiltersPassTheirBandAndDampTheOther) {
    EXPECT_GT(amplitudeAfter(100, &lowPass, 1000), 0.95);
    EXPECT_LT(amplitudeAfter(10000, &lowPass, 500), 0.1);
    EXPECT_GT(amplitudeAfter(10000, &highPass, 500), 0.9);
    EXPECT_LT(amplitudeAfter(50, &highPass, 2000), 0.05);
}

TEST(Synth, AdsrShapesTheLevel) {
    // With every sample at 1, the buffer afterwards holds the envelope itself. The release takes
    // the last 0.2 s, so it starts at 0.8 s from the sustain level of 0.5.
    Buffer b(samplesFor(1.0), 1.0f);
    applyAdsr(b, {0.1, 0.1, 0.5, 0.2});
    EXPECT_EQ(b[0], 0.0f);
    EXPECT_NEAR(b[samplesFor(0.1)], 1.0, 1e-3);
    EXPECT_NEAR(b[samplesFor(0.5)], 0.5, 1e-6);
    EXPECT_NEAR(b[samplesFor(0.9)], 0.25, 1e-3);  // half way through the release
    EXPECT_NEAR(b.back(), 0.0, 1e-3);
}

TEST(Synth, WrappedMixingCarriesATailOntoTheStart) {
    Buffer loop(100, 0.0f);
    // Of the 30 samples, 10 fit at positions 90 to 99 and the other 20 wrap round to 0 to 19.
    mixWrapped(loop, Buffer(30, 1.0f), 90, 0.5);
    EXPECT_EQ(loop[89], 0.0f);
    EXPECT_EQ(loop[90], 0.5f);
    EXPECT_EQ(loop[99], 0.5f);
    EXPECT_EQ(loop[0], 0.5f);
    EXPECT_EQ(loop[19], 0.5f);
    EXPECT_EQ(loop[20], 0.0f);

    Buffer grown;
    // Unlike mixWrapped(), this lengthens the target: 5 samples of silence and 10 mixed ones make
    // 15.
    mixInto(grown, Buffer(10, 1.0f), 5, 2);
    ASSERT_EQ(grown.size(), 15u);
    EXPECT_EQ(grown[4], 0.0f);
    EXPECT_EQ(grown[14], 2.0f);
}

TEST(Synth, CrossfadedLoopHasNoSeam) {
    // 441.3 Hz does not fit a whole number of cycles: cut plainly, the join jumps.
    const Buffer raw = tone(Wave::Sine, 441.3, 1.0);
    // The last sample lies about 0.3 of a cycle past a whole number of cycles, near 0.95, while
    // the first is 0.
    ASSERT_GT(joinStep(raw), 5 * largestStep(raw));  // a click
    for (const Fade fade : {Fade::Linear, Fade::EqualPower}) {
        const Buffer loop = loopCrossfade(raw, 0.1, fade);
        // The crossfade folds the fade's length of material into the rest, so the loop is shorter
        // by just that much.
        EXPECT_EQ(loop.size(), raw.size() - samplesFor(0.1));
        EXPECT_LE(joinStep(loop), largestStep(loop) * 1.01);
    }
    Buffer noise = tone(Wave::Noise, 0, 1.0, 9);
    lowPass(noise, 2000);
    const Buffer loop = loopCrossfade(noise, 0.05);
    EXPECT_LE(joinStep(loop), largestStep(loop));
    // The sample at loop.size() is the one that follows the loop's last sample in the source, so
    // starting close to it makes the wrap sound like plain continuation.
    EXPECT_NEAR(loop[0], noise[loop.size()], 0.05);  // the start continues the folded tail
}

TEST(Synth, NothingLeavesLouderThanTheCeiling) {
    Buffer b = tone(Wave::Sine, 200, 0.1);
    applyGain(b, 4.0);
    EXPECT_LE(peakDbfs(toPcm(b)), kCeilingDbfs);  // the output limits even an unscaled buffer
    // Asking for 0 dBFS still stops at the ceiling, while -12 lies below it and is met as asked.
    normalize(b, 0);
    EXPECT_NEAR(20 * std::log10(peak(b)), kCeilingDbfs, 1e-4);
    normalize(b, -12);
    EXPECT_NEAR(peakDbfs(toPcm(b)), -12, 0.01);

    Buffer silence(100, 0.0f);
    // Silence has no peak to scale up, so it has to stay silent rather than be divided by zero.
    normalize(silence, -6);
    EXPECT_EQ(peak(silence), 0.0);
}

TEST(Synth, PcmIsInterleavedStereo) {
    const Stereo s{Buffer{0.5f, 0.25f}, Buffer{-0.5f}};
    const auto pcm = toPcm(s);
    ASSERT_EQ(pcm.size(), 4u);
    EXPECT_EQ(pcm[0], 16384);
    EXPECT_EQ(pcm[1], -16384);
    EXPECT_EQ(pcm[2], 8192);
    EXPECT_EQ(pcm[3], 0);  // the shorter side is padded with silence
    const auto mono = toPcm(Buffer{0.1f});
    ASSERT_EQ(mono.size(), 2u);
    EXPECT_EQ(mono[0], mono[1]);
}

}  // namespace
}  // namespace rt::synth
