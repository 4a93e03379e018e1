#pragma once
// A small toolkit for making sounds in code: oscillators, envelopes, one-pole filters, mixing,
// peak normalising and seamless loops. Pure functions over mono float buffers at 44100 Hz
// (full scale ±1); toPcm() turns the result into a sound library's int16 stereo samples.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace rt::synth {

constexpr int kRate = 44100;
// No sound made here is louder than this, whatever a recipe asks for.
constexpr double kCeilingDbfs = -3.0;

using Buffer = std::vector<float>;
using Curve = std::function<double(double seconds)>;  // a value over time from the start

struct Stereo {
    Buffer left;
    Buffer right;
};

std::size_t samplesFor(double seconds);
double dbToGain(double db);

// ---- Oscillators -------------------------------------------------------------------------------
enum class Wave {
    Sine,
    Triangle,
    SoftSquare,  // a rounded square (saturated sine): hollow, without a square's buzz
    Noise,       // white; the frequency is ignored
};

Buffer tone(Wave wave, double hz, double seconds, std::uint32_t seed = 1);
// Frequency glides exponentially from `fromHz` to `toHz` over the whole buffer.
Buffer sweep(Wave wave, double fromHz, double toHz, double seconds, std::uint32_t seed = 1);
// Frequency from a curve, phase-continuous (vibrato, boings).
Buffer oscillate(Wave wave, const Curve& hzAt, double seconds, std::uint32_t seed = 1);
// A sine that dies away with time constant `decaySeconds`, rendered by recurrence: the cheap
// building block of struck sounds (marimba bars, chimes).
Buffer decayingSine(double hz, double seconds, double decaySeconds);

// ---- Envelopes ---------------------------------------------------------------------------------
struct Adsr {
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;   // level, 0..1
    double release = 0.05;  // ends with the buffer
};
void applyAdsr(Buffer& b, const Adsr& env);
// Linear rise over `attackSeconds`, then exponential fall with time constant `decaySeconds`.
void applyDecay(Buffer& b, double attackSeconds, double decaySeconds);
// Short linear fades at both ends, so a one-shot starts and stops on silence.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds);
void applyGain(Buffer& b, const Curve& gainAt);
void applyGain(Buffer& b, double gain);

// ---- Filters (one pole, 6 dB per octave) -------------------------------------------------------
void lowPass(Buffer& b, double cutoffHz);
void lowPass(Buffer& b, const Curve& cutoffHzAt);
void highPass(Buffer& b, double cutoffHz);

// ---- Mixing ------------------------------------------------------------------------------------
// Adds `src` × gain into `dst` from sample `at`, growing `dst` when needed.
void mixInto(Buffer& dst, const Buffer& src, std::size_t at, double gain = 1.0);
// Adds `src` × gain into `dst` from sample `at`, wrapping past the end to the start: a note that
// rings over a loop's end sounds again at its beginning, so the loop joins seamlessly.
void mixWrapped(Buffer& dst, const Buffer& src, std::size_t at, double gain = 1.0);
double peak(const Buffer& b);
// Scales so the loudest sample sits at `peakDbfs` (never above kCeilingDbfs). Silence stays silent.
void normalize(Buffer& b, double peakDbfs);
void normalize(Stereo& s, double peakDbfs);

// ---- Loops -------------------------------------------------------------------------------------
enum class Fade {
    Linear,      // for a tail that matches the head (tones in whole cycles)
    EqualPower,  // for unrelated material (noise), so the join does not dip
};
// Folds the last `fadeSeconds` onto the start with a crossfade; the result, shorter by the fade,
// repeats without a seam.
Buffer loopCrossfade(const Buffer& b, double fadeSeconds, Fade fade = Fade::EqualPower);

// ---- Output ------------------------------------------------------------------------------------
// Interleaved stereo int16, hard-limited to kCeilingDbfs.
std::vector<std::int16_t> toPcm(const Buffer& mono);
std::vector<std::int16_t> toPcm(const Stereo& stereo);
// Loudest sample of int16 PCM, in dB below full scale (−inf dB for silence).
double peakDbfs(const std::vector<std::int16_t>& pcm);

}  // namespace rt::synth
