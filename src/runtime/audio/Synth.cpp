/*
 * Renders sound into vectors of floats: a generator fills a buffer, envelopes and filters rewrite
 * it in place, the mixing functions add it into a longer one, and toPcm turns the sum into 16-bit
 * pairs. Durations become sample counts through samplesFor, and curves are read at i * kDt, so
 * both agree on where a sample lies in time. Oscillator phase, filter memory and noise state are
 * locals that start afresh in each call. Buffers may exceed ±1 on the way; the loudness ceiling is
 * applied in normalize and toPcm.
 */
#include "runtime/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace rt::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDt = 1.0 / kRate;

// Deterministic white noise: the same seed gives the same sound on every machine.
class Noise {
  public:
    // Xorshift turns a zero state into zero for ever, which would give a constant -1, so a zero
    // seed is swapped for a fixed nonzero one.
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    float next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state * (2.0 / 4294967295.0) - 1.0);
    }

  private:
    std::uint32_t m_state;
};

// One period of `wave` at phase 0..1.
double shape(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Starts at 0 and rises, like the sine, so a note can begin without a step.
            return phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
        case Wave::SoftSquare: {
            // The crest, where the sine is 1, reaches tanh(3), about 0.995; dividing by it brings
            // the peak back to 1.
            static const double norm = std::tanh(3.0);
            return std::tanh(3.0 * std::sin(kTwoPi * phase)) / norm;
        }
        // oscillate fills noise buffers before it would call shape, so this case only completes
        // the switch.
        case Wave::Noise:
            return 0;
    }
    return 0;
}

// Factor k for the filter step y += k * (x - y). The clamp keeps k between 0 and 1, so the filter
// stays stable even for a cutoff of zero or above half the sample rate. A cutoff of 1000 Hz gives
// about 0.133.
float onePoleCoefficient(double cutoffHz) {
    const double c = std::clamp(cutoffHz, 1.0, 0.49 * kRate);
    return static_cast<float>(1.0 - std::exp(-kTwoPi * c * kDt));
}

void addScaled(float* dst, const float* src, std::size_t n, float gain) {
    for (std::size_t i = 0; i < n; ++i)
        dst[i] += gain * src[i];
}

// Largest whole sample value under the ceiling: -3 dB is a gain of about 0.708, which gives 23197
// after rounding down.
double ceilingSample() {
    return std::floor(32767.0 * dbToGain(kCeilingDbfs));
}

std::int16_t toInt16(float v, double ceiling) {
    const double s = std::clamp(std::round(static_cast<double>(v) * 32767.0), -ceiling, ceiling);
    return static_cast<std::int16_t>(s);
}

}  // namespace

// Rounds to the nearest sample, so 0.0001 s (4.41 samples) becomes 4. Zero, negative and NaN
// durations fail the comparison and give 0.
std::size_t samplesFor(double seconds) {
    return seconds > 0 ? static_cast<std::size_t>(std::llround(seconds * kRate)) : 0;
}

double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

Buffer tone(Wave wave, double hz, double seconds, std::uint32_t seed) {
    return oscillate(
        wave, [hz](double) { return hz; }, seconds, seed);
}

Buffer sweep(Wave wave, double fromHz, double toHz, double seconds, std::uint32_t seed) {
    // Equal times cover equal ratios: a sweep from 200 to 800 Hz passes 400 Hz halfway, not 500.
    // Both frequencies have to be above zero.
    const double ratio = toHz / fromHz;
    return oscillate(
        wave, [=](double t) { return fromHz * std::pow(ratio, t / seconds); }, seconds, seed);
}

Buffer oscillate(Wave wave, const Curve& hzAt, double seconds, std::uint32_t seed) {
    Buffer out(samplesFor(seconds));
    if (wave == Wave::Noise) {
        Noise noise(seed);
        for (auto& s : out)
            s = noise.next();
        return out;
    }
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(shape(wave, phase));
        // Adds this sample's share of a cycle (0.01 at 441 Hz) rather than computing hz * t, so a
        // changing frequency bends the wave without a jump.
        phase += hzAt(static_cast<double>(i) * kDt) * kDt;
        // Keeps the 0..1 range that shape expects; floor also lifts a phase that a negative
        // frequency took below zero.
        phase -= std::floor(phase);
    }
    return out;
}

Buffer decayingSine(double hz, double seconds, double decaySeconds) {
    Buffer out(samplesFor(seconds));
    if (out.empty())
        return out;
    // y[n] = r^n sin(w n), by y[n] = 2 r cos(w) y[n-1] - r² y[n-2].
    const double w = kTwoPi * hz * kDt;
    const double r = std::exp(-kDt / decaySeconds);
    const double a = 2 * r * std::cos(w), b = r * r;
    // The formula at n = -2 and n = -1, so the first output is sin(0) = 0 and the loop needs no
    // further sin calls.
    double y2 = -std::sin(2 * w) / b, y1 = -std::sin(w) / r;  // y[-2] and y[-1]
    for (auto& s : out) {
        const double y = a * y1 - b * y2;
        y2 = y1;
        y1 = y;
        s = static_cast<float>(y);
    }
    return out;
}

void applyAdsr(Buffer& b, const Adsr& env) {
    const double total = static_cast<double>(b.size()) * kDt;
    // The release is counted back from the end. If it is longer than the buffer it begins partway
    // down: 0.1 s of sound with a 0.2 s release starts at factor 0.5.
    const double releaseStart = std::max(0.0, total - env.release);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) * kDt;
        double g;
        // With an attack or decay of zero its condition is false, so neither division meets a
        // zero.
        if (t < env.attack) {
            g = t / env.attack;
        } else if (t < env.attack + env.decay) {
            g = 1 - (1 - env.sustain) * (t - env.attack) / env.decay;
        } else {
            g = env.sustain;
        }
        // Multiplies the level chosen above, so a release that overlaps the attack or decay still
        // falls towards zero.
        if (t >= releaseStart && env.release > 0)
            g *= std::max(0.0, (total - t) / env.release);
        b[i] *= static_cast<float>(g);
    }
}

void applyDecay(Buffer& b, double attackSeconds, double decaySeconds) {
    const std::size_t attack = samplesFor(attackSeconds);
    const double r = std::exp(-kDt / decaySeconds);
    double g = 1;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The rise starts at 0 and would reach 1 at index `attack`, just where the fall takes over
        // with g = 1, so the two join without a step.
        if (i < attack) {
            b[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(attack));
        } else {
            b[i] *= static_cast<float>(g);
            g *= r;
        }
    }
}

void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    // Fades are cut to the buffer length. In a short buffer they may overlap, and their gains then
    // multiply.
    const std::size_t in = std::min(samplesFor(inSeconds), b.size());
    const std::size_t out = std::min(samplesFor(outSeconds), b.size());
    for (std::size_t i = 0; i < in; ++i)
        b[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(in));
    for (std::size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *=
            static_cast<float>(static_cast<double>(i) / static_cast<double>(out));
}

void applyGain(Buffer& b, const Curve& gainAt) {
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] *= static_cast<float>(gainAt(static_cast<double>(i) * kDt));
}

void applyGain(Buffer& b, double gain) {
    for (auto& s : b)
        s *= static_cast<float>(gain);
}

void lowPass(Buffer& b, double cutoffHz) {
    const float k = onePoleCoefficient(cutoffHz);
    float y = 0;
    for (auto& s : b) {
        y += k * (s - y);
        s = y;
    }
}

void lowPass(Buffer& b, const Curve& cutoffHzAt) {
    float y = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The coefficient is worked out anew for each sample while y carries on, so the cutoff can
        // move without a break in the output.
        y += onePoleCoefficient(cutoffHzAt(static_cast<double>(i) * kDt)) * (b[i] - y);
        b[i] = y;
    }
}

void highPass(Buffer& b, double cutoffHz) {
    const float k = onePoleCoefficient(cutoffHz);
    float low = 0;
    for (auto& s : b) {
        // Follows the low frequencies as lowPass does, then takes them away, leaving the high
        // part.
        low += k * (s - low);
        s -= low;
    }
}

// The mixing loops run over raw pointers: they carry most of the work of a music render.
void mixInto(Buffer& dst, const Buffer& src, std::size_t at, double gain) {
    // Grows with silence first, since resize may move the storage that dst.data() points at.
    if (dst.size() < at + src.size())
        dst.resize(at + src.size(), 0.0f);
    addScaled(dst.data() + at, src.data(), src.size(), static_cast<float>(gain));
}

void mixWrapped(Buffer& dst, const Buffer& src, std::size_t at, double gain) {
    const std::size_t n = dst.size();
    if (n == 0)
        return;
    const auto g = static_cast<float>(gain);
    std::size_t from = 0;
    std::size_t to = at % n;
    // Each pass runs to the end of the loop, then restarts at 0. With n = 10, at = 7 and 15 source
    // samples the runs are 3, 10 and 2, so a long tail can overlay itself.
    while (from < src.size()) {
        const std::size_t run = std::min(src.size() - from, n - to);
        addScaled(dst.data() + to, src.data() + from, run, g);
        from += run;
        to = 0;
    }
}

double peak(const Buffer& b) {
    float p = 0;
    for (const float s : b)
        p = std::max(p, std::abs(s));
    return p;
}

void normalize(Buffer& b, double peakDbfs) {
    const double p = peak(b);
    if (p <= 0)
        return;
    applyGain(b, dbToGain(std::min(peakDbfs, kCeilingDbfs)) / p);
}

void normalize(Stereo& s, double peakDbfs) {
    // One gain from the louder channel serves both, which keeps the stereo balance.
    const double p = std::max(peak(s.left), peak(s.right));
    if (p <= 0)
        return;
    const double g = dbToGain(std::min(peakDbfs, kCeilingDbfs)) / p;
    applyGain(s.left, g);
    applyGain(s.right, g);
}

Buffer loopCrossfade(const Buffer& b, double fadeSeconds, Fade fade) {
    // At most half the buffer, so the head and the folded tail never overlap.
    const std::size_t f = std::min(samplesFor(fadeSeconds), b.size() / 2);
    Buffer out(b.begin(), b.end() - static_cast<std::ptrdiff_t>(f));
    // With 100 samples and a fade of 20 the result has 80. Its end, b[79], is followed on repeat
    // by a blend that is nearly all b[80], its natural successor.
    const std::size_t tail = b.size() - f;
    for (std::size_t i = 0; i < f; ++i) {
        // x goes 0 → 1: the head comes in as the folded tail goes out.
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(f);
        // Linear gains add up to 1; the sine and cosine have squares that add up to 1, which holds
        // the power steady.
        const double in = fade == Fade::Linear ? x : std::sin(0.5 * std::numbers::pi * x);
        const double outGain = fade == Fade::Linear ? 1 - x : std::cos(0.5 * std::numbers::pi * x);
        out[i] = static_cast<float>(b[i] * in + b[tail + i] * outGain);
    }
    return out;
}

std::vector<std::int16_t> toPcm(const Buffer& mono) {
    std::vector<std::int16_t> pcm(mono.size() * 2);
    const double ceiling = ceilingSample();
    for (std::size_t i = 0; i < mono.size(); ++i)
        pcm[2 * i] = pcm[2 * i + 1] = toInt16(mono[i], ceiling);
    return pcm;
}

std::vector<std::int16_t> toPcm(const Stereo& stereo) {
    // The shorter channel is filled up with silence.
    const std::size_t n = std::max(stereo.left.size(), stereo.right.size());
    std::vector<std::int16_t> pcm(n * 2);
    const double ceiling = ceilingSample();
    for (std::size_t i = 0; i < n; ++i) {
        pcm[2 * i] = toInt16(i < stereo.left.size() ? stereo.left[i] : 0.0f, ceiling);
        pcm[2 * i + 1] = toInt16(i < stereo.right.size() ? stereo.right[i] : 0.0f, ceiling);
    }
    return pcm;
}

double peakDbfs(const std::vector<std::int16_t>& pcm) {
    // Magnitudes are held as int because 32768, from a sample of -32768, does not fit in 16 bits.
    int p = 0;
    for (const auto s : pcm)
        p = std::max(p, std::abs(static_cast<int>(s)));
    if (p == 0)
        return -std::numeric_limits<double>::infinity();
    // Full scale of 16-bit samples: the magnitude of the most negative one.
    constexpr double kFullScale = -double(std::numeric_limits<std::int16_t>::min());
    return 20.0 * std::log10(p / kFullScale);
}

}  // namespace rt::synth
