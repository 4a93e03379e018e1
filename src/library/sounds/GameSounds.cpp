/*
 * Synthesises the game's effects and loops, and registers them with the library alongside the
 * music and the feedback sounds. A builder shapes its layers, mixes them and normalises last, so
 * the closing level holds whatever the mix gains were. One-shots are faded or enveloped down to
 * quiet ends. Loops must instead join end to start: their tones and swells fit whole cycles into
 * the loop, their noise is rendered long and crossfaded, and short hits are placed with
 * mixWrapped. Recipes convert the float result with toPcm.
 */
#include "library/sounds/GameSounds.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "library/sounds/BackgroundMusic.h"
#include "library/sounds/FeedbackSounds.h"
#include "runtime/audio/Synth.h"

namespace sudrovan {
namespace {

using rt::synth::Buffer;
using rt::synth::Wave;
namespace synth = rt::synth;

constexpr double kTwoPi = 2 * std::numbers::pi;

// Small deterministic choices (bubble times, pitches) that stay the same from run to run.
class Dice {
  public:
    // The seed fixes the whole sequence, and each draw moves it on. Adding or removing one draw
    // therefore changes the values that follow it.
    explicit Dice(std::uint32_t seed) : m_state(seed) {}
    double between(double lo, double hi) {
        // Unsigned arithmetic wraps at 32 bits by definition, and the generator relies on that.
        m_state = m_state * 1664525u + 1013904223u;
        // Uses the upper 24 bits, as the low bits of such a generator repeat quickly, and divides
        // by 2^24 to get a fraction from 0 to just under 1. Seed 17 first gives about 0.243, so
        // between(-0.004, 0.004) returns about -0.0021.
        return lo + (hi - lo) * (m_state >> 8) / 16777216.0;
    }

  private:
    std::uint32_t m_state;
};

// A rising sine "bloop": the sound of an air bubble closing.
Buffer bubble(double hz, double seconds, double rise) {
    // rise is a ratio, not a number of hertz: 380 Hz with 2.8 ends at 1064 Hz.
    Buffer b = synth::sweep(Wave::Sine, hz, hz * rise, seconds);
    synth::applyDecay(b, 0.002, seconds / 3);
    synth::fadeEdges(b, 0, 0.004);
    return b;
}

// Noise for loops: rendered past the loop by the crossfade and folded back onto its start.
Buffer noiseBed(double loopSeconds, double fadeSeconds, std::uint32_t seed) {
    // The result is longer than the loop, 2.25 s for a 2 s loop with a 0.25 s fade. Filter it at
    // this length and then pass it to loopCrossfade with the same fade; a filter run after the
    // fold would start from rest at the join and could be heard there.
    return synth::tone(Wave::Noise, 0, loopSeconds + fadeSeconds, seed);
}

Buffer pop() {
    Buffer b = bubble(380, 0.11, 2.8);
    Buffer puff = synth::tone(Wave::Noise, 0, 0.012, 3);
    synth::lowPass(puff, 1800);
    synth::applyDecay(puff, 0.001, 0.003);
    // A 12 ms breath of noise on the attack, for the burst of the bubble's skin.
    synth::mixInto(b, puff, 0, 0.25);
    synth::normalize(b, -6);
    return b;
}

Buffer blip() {
    Buffer b = synth::sweep(Wave::Sine, 1250, 1400, 0.09);
    // The second sweep stays at twice the first from start to end, so the two are heard as one
    // brighter tone.
    synth::mixInto(b, synth::sweep(Wave::Sine, 2500, 2800, 0.09), 0, 0.12);
    synth::applyDecay(b, 0.003, 0.022);
    synth::fadeEdges(b, 0, 0.01);
    synth::normalize(b, -10);
    return b;
}

Buffer chime() {
    // Two bell notes a fifth apart, with the slightly stretched partials of a small bar chime.
    Buffer b(synth::samplesFor(0.9), 0.0f);
    for (const auto& [hz, gain] : {std::pair{1046.5, 1.0}, std::pair{1568.0, 0.45}}) {
        synth::mixInto(b, synth::decayingSine(hz, 0.9, 0.28), 0, gain);
        // Higher partials are given shorter decays and smaller gains, so the strike is bright and
        // the tail is nearly pure.
        synth::mixInto(b, synth::decayingSine(2.0 * hz, 0.9, 0.12), 0, 0.25 * gain);
        synth::mixInto(b, synth::decayingSine(3.01 * hz, 0.9, 0.05), 0, 0.08 * gain);
    }
    synth::lowPass(b, 6000);
    synth::fadeEdges(b, 0.002, 0.15);
    synth::normalize(b, -6);
    return b;
}

Buffer ratchetLoop() {
    // Ten pawl clicks a second, alternating strong and light, on a one-second loop.
    const double loop = 1.0;
    Buffer b(synth::samplesFor(loop), 0.0f);
    // One click is rendered and reused for all ten, so its filters run once and only timing and
    // strength vary.
    Buffer click = synth::tone(Wave::Noise, 0, 0.03, 5);
    synth::highPass(click, 1200);
    synth::lowPass(click, 3500);
    synth::lowPass(click, 3500);
    synth::applyDecay(click, 0.0005, 0.0018);
    synth::mixInto(click, synth::decayingSine(2100, 0.03, 0.004), 0, 0.5);
    synth::mixInto(click, synth::decayingSine(420, 0.03, 0.008), 0, 0.35);
    synth::fadeEdges(click, 0.0003, 0.005);
    Dice dice(17);
    for (int i = 0; i < 10; ++i) {
        // The jitter is at most 4 ms either way. The 10 ms added below keeps the first click's
        // offset positive, at 6 ms or later, where a negative time would have no place in the
        // buffer.
        const double at = i * 0.1 + dice.between(-0.004, 0.004);
        synth::mixWrapped(b, click, synth::samplesFor(at + 0.01), i % 2 ? 0.7 : 1.0);
    }
    synth::normalize(b, -6);
    return b;
}

Buffer engineLoop() {
    // Whole cycles of every part in the two seconds, so the tones join by themselves; only the
    // rumble needs a crossfade.
    const double loop = 2.0, fade = 0.25;
    Buffer b(synth::samplesFor(loop), 0.0f);
    // Multiples of 55 Hz, which complete 110, 220, 330, 440 and 550 cycles in two seconds. A new
    // frequency has to be a multiple of 0.5 Hz to keep the join.
    const double partials[][2] = {{55, 1.0}, {110, 0.55}, {165, 0.3}, {220, 0.16}, {275, 0.08}};
    for (const auto& [hz, gain] : partials)
        synth::mixInto(b, synth::tone(Wave::Sine, hz, loop), 0, gain);
    synth::applyGain(b, [](double t) {
        // Pulses at half the lowest partial, dipping the level by up to 22 percent. It fits 55
        // cycles into the loop, and the slow swell on the next line fits exactly one.
        const double firing = 0.5 + 0.5 * std::cos(kTwoPi * 27.5 * t);
        return (1 - 0.22 * firing) * (1 + 0.08 * std::sin(kTwoPi * 0.5 * t));
    });
    Buffer rumble = noiseBed(loop, fade, 9);
    // Filtering twice makes the slope steeper, leaving a rumble with little hiss.
    synth::lowPass(rumble, 250);
    synth::lowPass(rumble, 250);
    synth::mixInto(b, synth::loopCrossfade(rumble, fade), 0, 1.6);
    synth::normalize(b, -12);
    return b;
}

Buffer boing() {
    Buffer b = synth::oscillate(
        Wave::Sine,
        [](double t) {
            // The pitch drops quickly from 320 Hz towards 170 Hz, while a 13 Hz wobble of up to 22
            // percent fades more slowly and gives the spring.
            const double base = 170 + 150 * std::exp(-t / 0.06);
            return base * (1 + 0.22 * std::exp(-t / 0.22) * std::sin(kTwoPi * 13 * t));
        },
        0.7);
    // Follows twice the same drop but without the wobble, so the numbers 170, 150 and 0.06 must
    // match those above.
    Buffer body = synth::oscillate(
        Wave::Triangle, [](double t) { return 2 * (170 + 150 * std::exp(-t / 0.06)); }, 0.7);
    synth::mixInto(b, body, 0, 0.15);
    synth::applyDecay(b, 0.004, 0.22);
    synth::lowPass(b, 3000);
    synth::fadeEdges(b, 0, 0.05);
    synth::normalize(b, -5);
    return b;
}

Buffer pouringLoop() {
    const double loop = 2.0, fade = 0.25;
    Buffer stream = noiseBed(loop, fade, 21);
    synth::lowPass(stream, 900);
    synth::lowPass(stream, 1500);
    synth::highPass(stream, 180);
    // Slow swells in whole cycles of the loop, so they continue across the join.
    synth::applyGain(stream, [](double t) {
        // One and six cycles in the two seconds. The swell is applied before the fold, and the
        // extra tail then has the same gain as the start it is blended with.
        return 0.8 + 0.12 * std::sin(kTwoPi * 0.5 * t) + 0.08 * std::sin(kTwoPi * 3 * t + 1);
    });
    // Bubbles are added after the fold, so they are not caught in the crossfade; mixWrapped
    // carries one that begins near the end over to the start.
    Buffer b = synth::loopCrossfade(stream, fade);
    Dice dice(33);
    for (int i = 0; i < 44; ++i) {
        // Every sixth bubble is a glug, 8 of the 44: lower, longer and louder than the others. It
        // also makes fewer draws from the dice, so changing the 6 reshuffles the rest.
        const bool glug = i % 6 == 0;
        const double hz = glug ? dice.between(260, 380) : dice.between(550, 1300);
        const double len = glug ? 0.09 : dice.between(0.03, 0.06);
        synth::mixWrapped(b, bubble(hz, len, glug ? 1.5 : 1.8),
                          synth::samplesFor(dice.between(0, loop)),
                          dice.between(0.25, 0.55) * (glug ? 1.4 : 1.0));
    }
    synth::normalize(b, -9);
    return b;
}

Buffer squeak() {
    // Climbs from 850 Hz to about 1246 Hz over 0.18 s with a 2 percent vibrato. The overtone calls
    // this same function and doubles it, so it cannot drift from the main tone.
    const auto hz = [](double t) {
        return (850 + 2200 * t) * (1 + 0.02 * std::sin(kTwoPi * 30 * t));
    };
    Buffer b = synth::oscillate(Wave::Sine, hz, 0.18);
    synth::mixInto(b,
                   synth::oscillate(
                       Wave::Sine, [&](double t) { return 2 * hz(t); }, 0.18),
                   0, 0.2);
    // Stick and slip of cloth on paint: a fast, shallow flutter.
    synth::applyGain(b, [](double t) { return 0.8 + 0.2 * std::sin(kTwoPi * 45 * t); });
    synth::applyAdsr(b, {0.02, 0.04, 0.7, 0.07});
    synth::normalize(b, -10);
    return b;
}

Buffer squish() {
    const double len = 0.36;
    Buffer b = synth::tone(Wave::Noise, 0, len, 41);
    // The filter opens from 400 Hz during the first 0.12 s, then closes exponentially towards 350
    // Hz, like something wet being pressed and let go.
    const auto cutoff = [](double t) {
        return t < 0.12 ? 400 + 1800 * t / 0.12 : 2200 * std::exp(-(t - 0.12) / 0.08) + 350;
    };
    synth::lowPass(b, cutoff);
    synth::lowPass(b, cutoff);
    synth::lowPass(b, 4000);
    synth::applyGain(b, [](double t) { return 0.75 + 0.25 * std::sin(kTwoPi * 22 * t); });
    synth::applyAdsr(b, {0.03, 0.1, 0.5, 0.18});
    synth::normalize(b, -9);  // the bed; the bubbles ride on it
    // The pitch follows the start time, giving 645, 708 and 780 Hz. Since the bed has just been
    // normalised, the gain of 0.18 is measured against a known level; the mix is then levelled
    // again.
    for (const double at : {0.05, 0.12, 0.2})
        synth::mixInto(b, bubble(600 + 900 * at, 0.03, 1.7), synth::samplesFor(at), 0.18);
    synth::fadeEdges(b, 0, 0.02);
    synth::normalize(b, -7);
    return b;
}

Buffer sprayLoop() {
    const double loop = 2.0, fade = 0.3;
    Buffer b = noiseBed(loop, fade, 55);
    synth::highPass(b, 700);
    synth::highPass(b, 700);
    synth::lowPass(b, 5500);
    synth::lowPass(b, 6500);
    synth::lowPass(b, 8000);
    // Six and fourteen cycles fit the two-second loop, so the flutter matches across the join
    // whatever its phase.
    synth::applyGain(b, [](double t) {
        return 1 + 0.08 * std::sin(kTwoPi * 3 * t) + 0.05 * std::sin(kTwoPi * 7 * t + 2);
    });
    b = synth::loopCrossfade(b, fade);
    synth::normalize(b, -11);
    return b;
}

Buffer popTick() {
    // The pitch falls an octave here, where the bubbles rise, which makes a dry tick instead of a
    // bloop.
    Buffer b = synth::sweep(Wave::Sine, 1400, 700, 0.06);
    synth::applyDecay(b, 0.001, 0.012);
    Buffer tick = synth::tone(Wave::Noise, 0, 0.006, 61);
    synth::lowPass(tick, 3000);
    synth::applyDecay(tick, 0.0005, 0.0015);
    synth::mixInto(b, tick, 0, 0.2);
    synth::fadeEdges(b, 0, 0.01);
    synth::normalize(b, -9);
    return b;
}

Buffer cheer() {
    // "Ta-da": a quick rising arpeggio into a bright held chord, with sparkles on top.
    const double len = 1.3;
    Buffer b(synth::samplesFor(len), 0.0f);
    auto note = [](double hz, double seconds) {
        Buffer n = synth::tone(Wave::Triangle, hz, seconds);
        synth::mixInto(n, synth::tone(Wave::SoftSquare, hz, seconds), 0, 0.25);
        synth::applyGain(n, [](double t) { return 1 + 0.04 * std::sin(kTwoPi * 6 * t); });
        return n;
    };
    const double arpeggio[] = {523.25, 659.25, 783.99};
    // Notes start 0.09 s apart and last 0.16 s, so they overlap; the chord comes in at 0.27 s,
    // just where a fourth note would.
    for (int i = 0; i < 3; ++i) {
        Buffer n = note(arpeggio[i], 0.16);
        synth::applyAdsr(n, {0.005, 0.04, 0.6, 0.06});
        synth::mixInto(b, n, synth::samplesFor(i * 0.09), 0.8);
    }
    for (const double hz : {523.25, 659.25, 783.99, 1046.5}) {
        Buffer n = note(hz, 0.95);
        synth::applyAdsr(n, {0.01, 0.15, 0.65, 0.45});
        // Only the 1046.5 Hz note passes the test, so the top of the chord stands out.
        synth::mixInto(b, n, synth::samplesFor(0.27), hz > 1000 ? 0.7 : 0.45);
    }
    Dice dice(71);
    // Sparkles start from 0.3 to 0.94 s and the last ends at 1.24 s, inside the 1.3 s buffer.
    for (int i = 0; i < 9; ++i)
        synth::mixInto(b, synth::decayingSine(dice.between(2200, 4200), 0.3, 0.06),
                       synth::samplesFor(0.3 + i * 0.08), 0.18);
    synth::lowPass(b, 7000);
    synth::fadeEdges(b, 0.002, 0.2);
    synth::normalize(b, -5);
    return b;
}

Buffer hmm() {
    // A soft, kind "hm-mm" falling a third: a little hum, nothing like a buzzer.
    Buffer b(synth::samplesFor(0.55), 0.0f);
    auto hum = [](double hz, double seconds) {
        Buffer n = synth::oscillate(
            Wave::Sine, [hz](double t) { return hz * (1 + 0.012 * std::sin(kTwoPi * 5 * t)); },
            seconds);
        synth::mixInto(n, synth::tone(Wave::Triangle, 2 * hz, seconds), 0, 0.12);
        synth::applyAdsr(n, {0.03, 0.05, 0.8, 0.08});
        return n;
    };
    synth::mixInto(b, hum(392.0, 0.2), 0);
    // The first hum ends at 0.2 s, leaving a gap of 20 ms before the second, which ends at 0.54 s.
    synth::mixInto(b, hum(329.63, 0.32), synth::samplesFor(0.22));
    synth::lowPass(b, 2500);
    synth::fadeEdges(b, 0.002, 0.05);
    synth::normalize(b, -12);
    return b;
}

// A soft camera shutter: two muffled clicks a blink apart and a short winding whirr.
Buffer shutter() {
    // Starts empty and takes its length from what is mixed in: the whirr runs from 0.12 to 0.28 s
    // and ends the sound.
    Buffer b;
    for (const double at : {0.0, 0.07}) {
        // Different seeds keep the second click from being a quieter copy of the first.
        Buffer click = synth::tone(Wave::Noise, 0, 0.03, at > 0 ? 73 : 71);
        synth::lowPass(click, 2600);
        synth::highPass(click, 300);
        synth::applyDecay(click, 0.001, 0.008);
        synth::mixInto(b, click, synth::samplesFor(at), at > 0 ? 0.8 : 1.0);
    }
    Buffer whirr = synth::sweep(Wave::SoftSquare, 180, 260, 0.16);
    synth::lowPass(whirr, 900);
    synth::applyAdsr(whirr, {0.02, 0.04, 0.6, 0.06});
    synth::mixInto(b, whirr, synth::samplesFor(0.12), 0.18);
    synth::fadeEdges(b, 0, 0.02);
    synth::normalize(b, -8);
    return b;
}

}  // namespace

void registerGameSounds(rt::SoundLibrary& library) {
    // Made on the library's worker while the game starts, the music first: it plays first.
    library.addRecipe("BgMusic", [] { return synth::toPcm(renderBackgroundMusic()); });
    // The strings are the names the sounds are registered under, so they must stay as they are
    // even where they do not match the function beside them.
    const std::pair<const char*, Buffer (*)()> effects[] = {
        {"pop", pop},           {"Do", blip},           {"Dian", chime},
        {"Caluo", ratchetLoop}, {"Kaiche", engineLoop}, {"Tan", boing},
        {"Yeti", pouringLoop},  {"Ca2", squeak},        {"sponge", squish},
        {"shower", sprayLoop},  {"popt", popTick},      {"cheer", cheer},
        {"hmm", hmm},           {"camera", shutter}};
    // Copies the function pointer into the recipe, which may outlive this local table.
    for (const auto& [name, make] : effects)
        library.addRecipe(name, [make] { return synth::toPcm(make()); });
    registerFeedbackSounds(library);
}

}  // namespace sudrovan
