/*
 * Registers the shell's clips as timelines whose pictures are cut from the art files. Each define
 * function fills a timeline with placements, pairing a recipe from partMaker() with the keyframes
 * that move its result, and then hands it to the library. The recipes hold the art files by
 * reference and look a part up only when they are called. Slider and MusicButton are bound as the
 * classes of their symbols; the effects and badges are plain clips.
 */
#include "library/kit/shell/ShellSymbols.h"

#include <cmath>
#include <memory>
#include <string>
#include "library/kit/game/Key.h"
#include "library/kit/game/PressDisc.h"

#include "webgame/commonLink/MusicButton.h"
#include "webgame/component/Slider.h"

namespace sudrovan {

namespace {

constexpr const char* BUTTONS = "shell/buttons.svg";
constexpr const char* MUSIC = "shell/music.svg";
constexpr const char* SLIDER = "shell/slider.svg";
constexpr const char* EFFECTS = "shell/effects.svg";

using Maker = std::function<std::shared_ptr<rt::DisplayObject>()>;

// A part of an art file as a fresh container at the origin: the parts sit side by side in their
// files, each drawn around its own registration point. Only the children are built, so the
// container's placement stays the timeline's to animate.
Maker partMaker(rt::ArtFiles& art, const char* file, std::string id) {
    // `id` is copied into the recipe but `file` stays a bare pointer, which suits the constants
    // above; a temporary string would dangle by the time the recipe runs.
    return [&art, file, id]() -> std::shared_ptr<rt::DisplayObject> {
        const rt::ArtNode* node = art.part(file, id);
        if (!node)
            return nullptr;
        auto built = std::make_shared<rt::Container>();
        rt::buildChildrenInto(*built, *node);
        // The container gives up pointer input of its own, so the symbol that holds the picture is
        // the one to handle a press.
        built->setMouseEnabled(false);
        return built;
    };
}

// A single frame with no keyframes: the badge shows its art as drawn, and whoever places the
// symbol supplies position and behaviour.
void defineBadge(rt::SymbolLibrary& library, rt::ArtFiles& art, const char* symbol,
                 const char* part) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = symbol;
    t->totalFrames = 1;
    t->placements.push_back({"art", 1, 1, partMaker(art, BUTTONS, part), {}});
    library.defineClip(t);
}

// 36 frames at 24 fps: a flash, then coins and stars flung out on a ring, spinning, fading.
void defineGoldEffect(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "goldEffect";
    t->totalFrames = 36;
    t->placements.push_back(
        {"flash",
         1,
         36,
         partMaker(art, EFFECTS, "flash"),
         {key({.frame = 1, .scale = 0.4}), key({.frame = 8, .scale = 2.6, .alpha = 0.9}),
          key({.frame = 20, .scale = 3.2, .alpha = 0, .tween = false})}});
    // The ring is fully faded by frame 14. Its last key does not tween, so it stays invisible for
    // the rest of the clip.
    t->placements.push_back({"ring",
                             1,
                             36,
                             partMaker(art, EFFECTS, "ring"),
                             {key({.frame = 1, .scale = 0.2}),
                              key({.frame = 14, .scale = 4.5, .alpha = 0, .tween = false})}});
    constexpr int pieces = 14;
    for (int i = 0; i < pieces; ++i) {
        // Pieces stand about 25.7 degrees apart, and odd ones are turned a further 0.2 radians so
        // the ring looks less regular. Odd pieces also fly less far, 250 against 320.
        const double a = 2 * M_PI * i / pieces + (i % 2 ? 0.2 : 0);
        const double far = i % 2 ? 250 : 320;
        const double mid = far * 0.75;
        // True for 1, 4, 7, 10 and 13, which gives five stars among nine coins.
        const bool isStar = i % 3 == 1;
        // Neighbours spin in opposite directions, and stars turn twice as far as coins.
        const double spin = (i % 2 ? 1 : -1) * (isStar ? 240 : 120);
        // Starts are staggered over frames 1 to 4. They must stay below 16, the frame of the next
        // key, to keep the keys in order.
        const int start = 1 + (i % 4);
        const double dx = std::cos(a), dy = std::sin(a);
        // Piece 0 has angle 0 and flies right: (240, -40) at frame 16, (320, 10) at frame 28 and
        // (336, 60) at frame 36. The changing y offset lifts a piece first and then lets it drop,
        // like a throw under gravity.
        t->placements.push_back(
            {(isStar ? "star" : "coin") + std::to_string(i),
             start,
             36,
             partMaker(art, EFFECTS, isStar ? "star" : "coin"),
             {key({.frame = start, .scale = 0.3}),
              key({.frame = 16,
                   .x = dx * mid,
                   .y = dy * mid - 40,
                   .scale = 1.25,
                   .rotation = spin * 0.6}),
              key({.frame = 28, .x = dx * far, .y = dy * far + 10, .rotation = spin, .alpha = 0.8}),
              key({.frame = 36,
                   .x = dx * far * 1.05,
                   .y = dy * far + 60,
                   .scale = 0.8,
                   .rotation = spin * 1.2,
                   .alpha = 0,
                   .tween = false})}});
    }
    for (int i = 0; i < 6; ++i) {
        // The half step puts the sparkles at 30, 90, 150 degrees and so on, all at radius 150.
        const double a = 2 * M_PI * (i + 0.5) / 6;
        const double r = 150;
        // Starts run from 6 to 16 in steps of two. Each sparkle lives 14 frames, so the last one
        // is gone at frame 30, inside the 36 of the clip.
        const int start = 6 + i * 2;
        t->placements.push_back(
            {"sparkle" + std::to_string(i),
             start,
             36,
             partMaker(art, EFFECTS, "sparkle"),
             {key({.frame = start, .x = std::cos(a) * r, .y = std::sin(a) * r, .scale = 0.2}),
              key({.frame = start + 6,
                   .x = std::cos(a) * r,
                   .y = std::sin(a) * r,
                   .scale = 1.6,
                   .rotation = 45}),
              key({.frame = start + 14,
                   .x = std::cos(a) * r,
                   .y = std::sin(a) * r,
                   .scale = 0.1,
                   .rotation = 90,
                   .alpha = 0,
                   .tween = false})}});
    }
    library.defineClip(t);
}

// 24 frames: the padlock pops, a ring opens and sparkles twinkle round it.
void defineUnlock(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "UnLock";
    t->totalFrames = 24;
    t->placements.push_back({"ring",
                             1,
                             24,
                             partMaker(art, EFFECTS, "ring"),
                             {key({.frame = 1, .scale = 0.3}),
                              key({.frame = 16, .scale = 3.0, .alpha = 0, .tween = false})}});
    // The padlock swells to 1.4 while tilting one way, rocks back the other way, and then rises 30
    // pixels as it fades. The keys that name no scale or rotation fall back on 1 and 0, so it ends
    // upright at its drawn size.
    t->placements.push_back({"padlock",
                             1,
                             24,
                             partMaker(art, EFFECTS, "padlock"),
                             {key({.frame = 1, .scale = 0.6}),
                              key({.frame = 6, .y = -10, .scale = 1.4, .rotation = -8}),
                              key({.frame = 12, .scale = 1.1, .rotation = 6}),
                              key({.frame = 18, .y = -6, .scale = 1.15}),
                              key({.frame = 24, .y = -30, .alpha = 0, .tween = false})}});
    for (int i = 0; i < 5; ++i) {
        // The quarter turn back puts the first sparkle straight above the padlock; the others
        // follow at 72 degree steps.
        const double a = -M_PI / 2 + 2 * M_PI * i / 5;
        const double r = 95;
        // The last sparkle starts at frame 7 and ends at 21, so a longer life or more sparkles
        // must still fit in 24 frames. Each drifts outwards from 40 through 95 to 114 pixels.
        const int start = 3 + i;
        t->placements.push_back(
            {"sparkle" + std::to_string(i),
             start,
             24,
             partMaker(art, EFFECTS, "sparkle"),
             {key({.frame = start, .x = std::cos(a) * 40, .y = std::sin(a) * 40, .scale = 0.2}),
              key({.frame = start + 7,
                   .x = std::cos(a) * r,
                   .y = std::sin(a) * r,
                   .scale = 1.4,
                   .rotation = 60}),
              key({.frame = start + 14,
                   .x = std::cos(a) * r * 1.2,
                   .y = std::sin(a) * r * 1.2,
                   .scale = 0.2,
                   .rotation = 120,
                   .alpha = 0,
                   .tween = false})}});
    }
    library.defineClip(t);
}

void defineVolumeSlider(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "VolumeSlider";
    t->totalFrames = 1;
    t->placements.push_back({"track", 1, 1, partMaker(art, SLIDER, "sliderTrack"), {}});
    t->placements.push_back({"index", 1, 1, partMaker(art, SLIDER, "sliderIndex"), {}});
    t->placements.push_back({"thumb",
                             1,
                             1,
                             [maker = partMaker(art, SLIDER, "sliderThumb")] {
                                 auto thumb = maker();
                                 // The thumb itself is the press target, as one area, and
                                 // a finger's width around the knob takes it too.
                                 if (auto c = std::dynamic_pointer_cast<rt::Container>(thumb)) {
                                     // partMaker() switched the container's pointer input off, so
                                     // it has to be switched on again here.
                                     c->setMouseEnabled(true);
                                     c->setMouseChildren(false);
                                     // The disc goes into the container's own graphics, not into a
                                     // child, so it still counts as the thumb with mouse children
                                     // off.
                                     addPressDisc(*c);
                                 }
                                 return thumb;
                             },
                             {}});
    library.defineClip<Slider>(t);
}

void defineMusicButton(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "MusicButton";
    t->totalFrames = 2;
    // The labels take their frames from MusicButton while the placements below use 1 and 2
    // directly, so a change to those constants has to be matched there. Each picture exists on one
    // frame only, which keeps the two from showing together.
    t->labels = {{"on", MusicButton::ON_FRAME}, {"off", MusicButton::OFF_FRAME}};
    t->placements.push_back({"on", 1, 1, partMaker(art, MUSIC, "musicOn"), {}});
    t->placements.push_back({"off", 2, 2, partMaker(art, MUSIC, "musicOff"), {}});
    library.defineClip<MusicButton>(t);
}

}  // namespace

// Symbols are looked up by these names, so renaming one here means renaming it wherever it is
// instantiated.
void defineShellSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineGoldEffect(library, art);
    defineUnlock(library, art);
    defineVolumeSlider(library, art);
    defineMusicButton(library, art);
    defineBadge(library, art, "BtnNext", "btnNext");
    defineBadge(library, art, "BtnSkip", "btnSkip");
    defineBadge(library, art, "BtnMore", "btnMore");
    defineBadge(library, art, "BtnPlay", "btnPlay");
}

}  // namespace sudrovan
