#include "library/sounds/BackgroundMusic.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace sudrovan {
namespace {

using rt::synth::Buffer;
namespace synth = rt::synth;

constexpr int kBars = 8;
constexpr int kEighthsPerBar = 8;
constexpr double kEighthSeconds = 0.25;  // 120 beats a minute
const std::size_t kEighth = synth::samplesFor(kEighthSeconds);
const std::size_t kLoop = kEighth * kEighthsPerBar * kBars;

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A soft-mallet bar: the fundamental rings, the fourth partial gives the wooden knock and dies
// fast.
Buffer marimbaNote(int note, double ring) {
    const double hz = midiHz(note);
    const double seconds = 5 * ring;
    Buffer b = synth::decayingSine(hz, seconds, ring);
    synth::mixInto(b, synth::decayingSine(4 * hz, seconds, 0.05), 0, 0.10);
    if (hz < 500)
        synth::mixInto(b, synth::decayingSine(10 * hz, seconds, 0.015), 0, 0.02);
    synth::fadeEdges(b, 0.002, 0.1);
    return b;
}

Buffer bassNote(int note) {
    const double hz = midiHz(note);
    Buffer b = synth::decayingSine(hz, 1.4, 0.45);
    synth::mixInto(b, synth::decayingSine(2 * hz, 1.4, 0.25), 0, 0.35);
    synth::mixInto(b, synth::decayingSine(3 * hz, 1.4, 0.12), 0, 0.10);
    synth::fadeEdges(b, 0.008, 0.15);
    return b;
}

// A brushed shaker tick: filtered noise, kept far below the tune.
Buffer shakerTick(std::uint32_t seed) {
    Buffer b = synth::tone(synth::Wave::Noise, 0, 0.06, seed);
    synth::highPass(b, 2500);
    synth::lowPass(b, 7000);
    synth::applyDecay(b, 0.004, 0.012);
    return b;
}

// Renders each pitch once; the tune reuses it.
class NoteCache {
  public:
    explicit NoteCache(Buffer (*render)(int)) : m_render(render) {}
    const Buffer& operator()(int note) {
        auto it = m_notes.find(note);
        if (it == m_notes.end())
            it = m_notes.emplace(note, m_render(note)).first;
        return it->second;
    }

  private:
    Buffer (*m_render)(int);
    std::map<int, Buffer> m_notes;
};

struct Note {
    int eighth;  // position in the loop
    int pitch;   // MIDI note
    double velocity;
};

// I–V–vi–IV twice; the last bar turns round through IV–V back to the top.
struct Chord {
    int eighth;
    std::array<int, 3> tones;  // around middle C
    int root;                  // bass, on the beat
    int fifth;                 // bass, on beat three
};

constexpr int C = 0, G = 1, Am = 2, F = 3;
constexpr std::array<std::array<int, 3>, 4> kTriads = {
    {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}}};
constexpr std::array<int, 4> kRoots = {48, 43, 45, 41};
constexpr std::array<int, 4> kFifths = {43, 50, 52, 48};
constexpr std::array<int, kBars> kProgression = {C, G, Am, F, C, G, Am, F};

// The tune, bar by bar: (eighth in bar, MIDI note). Mostly the C major pentatonic, leaning on
// chord tones.
const std::vector<std::vector<std::pair<int, int>>> kMelody = {
    {{0, 76}, {2, 79}, {4, 81}, {5, 79}, {6, 76}},  // C
    {{0, 74}, {2, 79}, {4, 74}, {5, 76}, {6, 74}},  // G
    {{0, 72}, {2, 76}, {4, 81}, {6, 79}, {7, 76}},  // Am
    {{0, 77}, {2, 76}, {4, 74}, {6, 72}},           // F
    {{0, 79}, {2, 76}, {4, 79}, {5, 81}, {6, 79}},  // C
    {{0, 74}, {2, 79}, {3, 81}, {4, 79}, {6, 74}},  // G
    {{0, 76}, {2, 72}, {4, 76}, {6, 81}},           // Am
    {{0, 81}, {2, 79}, {4, 74}, {5, 76}, {6, 79}},  // F, then G
};

// Renders each chord once, rolled upwards a little as a player would.
Buffer rolledChord(const std::array<int, 3>& tones) {
    Buffer b;
    for (std::size_t k = 0; k < tones.size(); ++k)
        synth::mixInto(b, marimbaNote(tones[k], 0.22), k * synth::samplesFor(0.012));
    return b;
}

// One instrument's part, placed somewhere between left (−1) and right (+1).
struct Part {
    const Buffer* bus;
    double gain;
    double position;
    std::size_t delay = 0;  // for echoes of a part
};

// Sums the parts into the two sides in a single pass, with constant-power panning.
synth::Stereo mixDown(const std::vector<Part>& parts) {
    synth::Stereo out{Buffer(kLoop, 0.0f), Buffer(kLoop, 0.0f)};
    for (const auto& p : parts) {
        const double angle = (p.position + 1) * 0.25 * std::numbers::pi;
        synth::mixWrapped(out.left, *p.bus, p.delay, p.gain * std::cos(angle));
        synth::mixWrapped(out.right, *p.bus, p.delay, p.gain * std::sin(angle));
    }
    return out;
}

}  // namespace

synth::Stereo renderBackgroundMusic() {
    NoteCache lead([](int n) { return marimbaNote(n, 0.32); });
    NoteCache bass(&bassNote);
    std::array<Buffer, kTriads.size()> chords;
    for (std::size_t c = 0; c < kTriads.size(); ++c)
        chords[c] = rolledChord(kTriads[c]);
    const std::array<Buffer, 2> ticks = {shakerTick(7), shakerTick(11)};
    Buffer melodyBus(kLoop, 0.0f), chordBus(kLoop, 0.0f), bassBus(kLoop, 0.0f),
        shakerBus(kLoop, 0.0f);

    for (int bar = 0; bar < kBars; ++bar) {
        const std::size_t barStart = kEighth * kEighthsPerBar * bar;
        const auto at = [&](int eighth) { return barStart + kEighth * eighth; };
        const bool turnaround = bar == kBars - 1;
        const int first = kProgression[bar];
        const int second = turnaround ? G : first;

        // Oom-pah: bass on the beats, chords on the off-beats.
        synth::mixWrapped(bassBus, bass(kRoots[first]), at(0), 0.55);
        synth::mixWrapped(bassBus, bass(turnaround ? kRoots[second] : kFifths[first]), at(4), 0.45);
        synth::mixWrapped(chordBus, chords[first], at(2), 0.16);
        synth::mixWrapped(chordBus, chords[second], at(6), 0.16);
        for (const auto& [eighth, pitch] : kMelody[bar]) {
            const double velocity = eighth == 0 ? 0.5 : (eighth % 2 == 0 ? 0.42 : 0.34);
            synth::mixWrapped(melodyBus, lead(pitch), at(eighth), velocity);
        }
        for (int eighth = 1; eighth < kEighthsPerBar; eighth += 2)
            synth::mixWrapped(shakerBus, ticks[(eighth / 2) % 2], at(eighth), 0.035);
    }

    // The tune sits slightly right, with soft echoes on the left for some room.
    synth::Stereo out = mixDown({
        {&bassBus, 1.0, 0},
        {&chordBus, 1.0, -0.35},
        {&shakerBus, 1.0, 0.5},
        {&melodyBus, 1.0, 0.25},
        {&melodyBus, 0.22, -0.7, kEighth * 3 / 2},
        {&melodyBus, 0.08, 0.6, kEighth * 3},
    });
    synth::normalize(out, -6.0);
    return out;
}

}  // namespace sudrovan
