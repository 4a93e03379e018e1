/*
 * Builds short interface sounds from pitch sweeps, filtered noise and decaying sines, and gives
 * the library a recipe for each. A builder layers its parts in one float buffer and passes it
 * through finish, which sets tone, edges and level, so the gains inside a builder matter only
 * relative to one another. The recipe runs the builder and converts the result with toPcm, leaving
 * the rendering to whoever runs it. Noise seeds are fixed numbers, so a rebuilt sound keeps its
 * character.
 */
#include "library/sounds/FeedbackSounds.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "runtime/audio/Synth.h"

namespace sudrovan {
namespace {

using rt::synth::Buffer;
using rt::synth::Wave;
namespace synth = rt::synth;

constexpr double kTwoPi = 2 * std::numbers::pi;

// Every answer ends the same way: rounded edges, nothing above the soft high end, and a level.
Buffer finish(Buffer b, double peakDbfs, double cutoffHz = 5000) {
    // The level is set last because the filter and the fades both change the peak; normalising
    // before them would leave the sound off its target.
    synth::lowPass(b, cutoffHz);
    synth::fadeEdges(b, 0.002, 0.02);
    synth::normalize(b, peakDbfs);
    return b;
}

// Noise squeezed into a band around hz, with a sine at hz to give it a pitch: 2000 Hz keeps
// roughly 1000 to 3000 Hz. The decay times scale with the length, so a longer click also rings
// longer. The level is left unset; callers weigh it with their mix gain.
Buffer softClick(double hz, double seconds, std::uint32_t seed) {
    Buffer b = synth::tone(Wave::Noise, 0, seconds, seed);
    synth::highPass(b, hz * 0.5);
    synth::lowPass(b, hz * 1.5);
    synth::applyDecay(b, 0.0005, seconds / 5);
    synth::mixInto(b, synth::decayingSine(hz, seconds, seconds / 6), 0, 0.6);
    return b;
}

Buffer tap() {
    Buffer b = synth::sweep(Wave::Sine, 520, 880, 0.09);
    synth::applyDecay(b, 0.002, 0.03);
    return finish(b, -8);
}

Buffer pageTurn() {
    // A soft swish of paper: band-limited noise that rises and falls.
    Buffer b = synth::tone(Wave::Noise, 0, 0.22, 81);
    // The cutoff climbs with time, from 1200 Hz at the start to 2300 Hz at 0.22 s, so the swish
    // brightens as it goes.
    synth::lowPass(b, [](double t) { return 1200 + 5000 * t; });
    synth::highPass(b, 400);
    synth::applyAdsr(b, {0.06, 0.05, 0.6, 0.1});
    return finish(b, -10);
}

Buffer pickUp() {
    Buffer b = synth::sweep(Wave::Triangle, 300, 700, 0.13);
    synth::applyAdsr(b, {0.01, 0.04, 0.5, 0.06});
    // Mixed in after the envelope, so the click keeps its own sharp attack instead of being
    // softened by the sweep's.
    synth::mixInto(b, softClick(1800, 0.03, 83), 0, 0.3);
    return finish(b, -8);
}

Buffer putDown() {
    Buffer b = synth::sweep(Wave::Triangle, 520, 240, 0.14);
    synth::applyAdsr(b, {0.005, 0.05, 0.4, 0.07});
    // The knock lands at 0.09 s and lasts 0.05 s, so it ends together with the 0.14 s sweep, as
    // the falling pitch reaches the bottom.
    synth::mixInto(b, softClick(600, 0.05, 85), synth::samplesFor(0.09), 0.6);
    return finish(b, -8);
}

Buffer ratchetClick() {
    // Three quick pawl clicks, the last one the strongest: a bolt turned a notch.
    Buffer b(synth::samplesFor(0.24), 0.0f);
    const std::pair<double, double> clicks[] = {{0.0, 0.6}, {0.07, 0.75}, {0.14, 1.0}};
    // One seed serves all three clicks, so they differ only in time and gain.
    for (const auto& [at, gain] : clicks)
        synth::mixInto(b, softClick(2000, 0.04, 87), synth::samplesFor(at), gain);
    // A low ring under the last click. It starts at 0.14 s and lasts 0.1 s, which is what sets the
    // buffer's 0.24 s.
    synth::mixInto(b, synth::decayingSine(420, 0.1, 0.02), synth::samplesFor(0.14), 0.4);
    return finish(b, -7, 4500);
}

Buffer engineStart() {
    // The starter turning over three times, then the engine catching and revving down to idle.
    const double len = 1.5;
    Buffer b(synth::samplesFor(len), 0.0f);
    // Cranks start at 0, 0.16 and 0.32 s and last 0.14 s, leaving short gaps; the last ends at
    // 0.46 s, just before the engine catches at 0.5 s.
    for (int i = 0; i < 3; ++i) {
        Buffer crank = synth::oscillate(
            Wave::SoftSquare, [](double t) { return 70 + 30 * std::sin(kTwoPi * 9 * t); }, 0.14);
        synth::applyAdsr(crank, {0.02, 0.03, 0.7, 0.05});
        synth::mixInto(b, crank, synth::samplesFor(i * 0.16), 0.35);
    }
    const double caught = 0.5;
    // Time here runs from the catch, not from the start of the buffer. The pitch begins near 62
    // Hz, peaks at 115 Hz a quarter of a second in and settles at 55 Hz.
    Buffer engine = synth::oscillate(
        Wave::SoftSquare,
        [](double t) { return 55 + 60 * std::exp(-std::pow(t - 0.25, 2) / 0.03); }, len - caught);
    synth::mixInto(
        engine,
        synth::oscillate(
            Wave::Sine, [](double t) { return 110 + 120 * std::exp(-t / 0.4); }, len - caught),
        0, 0.5);
    // Shakes the level between 0.6 and 1.0, 25 times a second, for the chug of the engine.
    synth::applyGain(engine, [](double t) { return 0.8 + 0.2 * std::sin(kTwoPi * 25 * t); });
    synth::applyAdsr(engine, {0.05, 0.2, 0.7, 0.35});
    synth::mixInto(b, engine, synth::samplesFor(caught), 1.0);
    return finish(b, -6, 1800);
}

Buffer sirenWhoop() {
    // One soft rise and fall, like a siren waking up: round sine, no harsh partials.
    Buffer b = synth::oscillate(
        Wave::Sine, [](double t) { return 520 + 380 * std::sin(std::numbers::pi * t / 0.7); }, 0.7);
    // An octave above the main tone throughout: 1040 and 760 are twice 520 and 380. Change both
    // formulas together or the two glides drift apart.
    synth::mixInto(
        b,
        synth::oscillate(
            Wave::Triangle,
            [](double t) { return 1040 + 760 * std::sin(std::numbers::pi * t / 0.7); }, 0.7),
        0, 0.12);
    synth::applyAdsr(b, {0.06, 0.1, 0.8, 0.2});
    return finish(b, -7, 3500);
}

Buffer radioBeep() {
    // Two short beeps over a breath of static, as a radio opens its channel.
    Buffer b = synth::tone(Wave::Noise, 0, 0.36, 89);
    synth::highPass(b, 500);
    synth::lowPass(b, 2500);
    synth::applyAdsr(b, {0.01, 0.05, 0.25, 0.1});
    // The static is turned down before the beeps are added, so their gain of 0.8 is not scaled
    // with it.
    synth::applyGain(b, 0.3);
    for (const double at : {0.05, 0.19}) {
        Buffer beep = synth::tone(Wave::Sine, 1175, 0.1);
        synth::applyAdsr(beep, {0.008, 0.02, 0.8, 0.03});
        synth::mixInto(b, beep, synth::samplesFor(at), 0.8);
    }
    return finish(b, -9, 3000);
}

Buffer doorClunk() {
    Buffer b = softClick(260, 0.16, 91);
    // The low thud lasts 0.2 s, longer than the 0.16 s click it is mixed into, and so forms the
    // tail of the sound.
    synth::mixInto(b, synth::decayingSine(140, 0.2, 0.05), 0, 0.8);
    synth::mixInto(b, softClick(1500, 0.03, 93), synth::samplesFor(0.01), 0.25);
    return finish(b, -7, 2500);
}

Buffer notYet() {
    // A soft, low "boop-boop" falling a step: kind, quiet, over before it can annoy.
    Buffer b(synth::samplesFor(0.3), 0.0f);
    // The second note starts at 0.13 s, exactly where the first ends. The envelope has released
    // the first by then, so the pitch changes without a click.
    for (const auto& [at, hz] : {std::pair{0.0, 330.0}, std::pair{0.13, 262.0}}) {
        Buffer n = synth::tone(Wave::Sine, hz, 0.13);
        synth::mixInto(n, synth::tone(Wave::Triangle, 2 * hz, 0.13), 0, 0.08);
        synth::applyAdsr(n, {0.015, 0.03, 0.7, 0.06});
        synth::mixInto(b, n, synth::samplesFor(at));
    }
    return finish(b, -14, 2000);
}

Buffer jingle() {
    // Four bell notes up the major chord, quick and bright, with a shimmer at the top.
    Buffer b(synth::samplesFor(0.95), 0.0f);
    const double notes[] = {783.99, 987.77, 1174.66, 1567.98};
    for (int i = 0; i < 4; ++i) {
        const double hz = notes[i];
        Buffer n = synth::decayingSine(hz, 0.5, 0.16);
        synth::mixInto(n, synth::decayingSine(2.0 * hz, 0.5, 0.06), 0, 0.2);
        // Notes start 0.08 s apart but ring for 0.5 s, so they pile up into a chord; the top one
        // is louder to carry the ending.
        synth::mixInto(b, n, synth::samplesFor(i * 0.08), i == 3 ? 1.0 : 0.7);
    }
    for (int i = 0; i < 5; ++i)
        synth::mixInto(b, synth::decayingSine(2600 + 300 * i, 0.2, 0.04),
                       synth::samplesFor(0.34 + i * 0.05), 0.12);
    return finish(b, -6, 6500);
}

// The pitch rises to 2.4 times its start, for example from 260 to 624 Hz, so one shape serves pops
// of several sizes.
Buffer popAt(double hz) {
    Buffer b = synth::sweep(Wave::Sine, hz, hz * 2.4, 0.1);
    synth::applyDecay(b, 0.002, 0.035);
    Buffer puff = synth::tone(Wave::Noise, 0, 0.012, 95);
    synth::lowPass(puff, 1600);
    synth::applyDecay(puff, 0.001, 0.003);
    synth::mixInto(b, puff, 0, 0.2);
    return finish(b, -7);
}

}  // namespace

void registerFeedbackSounds(rt::SoundLibrary& library) {
    const std::pair<const char*, Buffer (*)()> sounds[] = {
        {FeedbackSound::TAP, tap},
        {FeedbackSound::PAGE, pageTurn},
        {FeedbackSound::PICK_UP, pickUp},
        {FeedbackSound::PUT_DOWN, putDown},
        {FeedbackSound::RATCHET, ratchetClick},
        {FeedbackSound::ENGINE_START, engineStart},
        {FeedbackSound::SIREN_WHOOP, sirenWhoop},
        {FeedbackSound::RADIO, radioBeep},
        {FeedbackSound::DOOR, doorClunk},
        {FeedbackSound::NOT_YET, notYet},
        {FeedbackSound::JINGLE, jingle},
        {FeedbackSound::POPS[0], [] { return popAt(260); }},
        {FeedbackSound::POPS[1], [] { return popAt(380); }},
        {FeedbackSound::POPS[2], [] { return popAt(560); }},
    };
    // The function pointer is captured by value because the table is local and a recipe may run
    // after this function has returned.
    for (const auto& [name, make] : sounds)
        library.addRecipe(name, [make] { return synth::toPcm(make()); });
}

}  // namespace sudrovan
