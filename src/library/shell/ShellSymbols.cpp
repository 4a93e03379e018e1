/*
 * Defines the symbols of the game's frame: two celebration effects, the volume slider, the music
 * button and four one-frame badges. Each is a timeline whose placements take their drawings from
 * partMaker() and, in the effects, their motion from key(). The part is looked up and built when
 * its factory runs, so the art must outlive the symbols. No symbol here uses another one, so the
 * order in which they are defined is free.
 */
#include "library/shell/ShellSymbols.h"

#include <cmath>
#include <memory>
#include <string>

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
    // Each call builds a new container, so several placements can show the same part. The file
    // name is kept as a bare pointer, which is sound for the constants above, while the id is
    // copied.
    return [&art, file, id]() -> std::shared_ptr<rt::DisplayObject> {
        const rt::ArtNode* node = art.part(file, id);
        // An id that is not in the file gives a null object instead of an empty container, so
        // whoever uses the factory's result has to allow for null.
        if (!node)
            return nullptr;
        auto built = std::make_shared<rt::Container>();
        rt::buildChildrenInto(*built, *node);
        // Parts are pure decoration unless a symbol turns this on again, as the volume slider does
        // for its thumb.
        built->setMouseEnabled(false);
        return built;
    };
}

// Sets one scale for both axes. Tween is on by default; the lists below switch it off on their
// last key, after which nothing is left to move towards.
rt::Keyframe key(int frame, double x, double y, double scale, double rotation, double alpha,
                 bool tween = true) {
    rt::Keyframe k;
    k.frame = frame;
    k.x = x;
    k.y = y;
    k.scaleX = k.scaleY = scale;
    k.rotation = rotation;
    k.alpha = alpha;
    k.tween = tween;
    return k;
}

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
    // Both the flash and the ring reach alpha 0 before the clip ends, on frames 20 and 14, and
    // simply stay unseen to frame 36.
    t->placements.push_back(
        {"flash",
         1,
         36,
         partMaker(art, EFFECTS, "flash"),
         {key(1, 0, 0, 0.4, 0, 1), key(8, 0, 0, 2.6, 0, 0.9), key(20, 0, 0, 3.2, 0, 0, false)}});
    t->placements.push_back({"ring",
                             1,
                             36,
                             partMaker(art, EFFECTS, "ring"),
                             {key(1, 0, 0, 0.2, 0, 1), key(14, 0, 0, 4.5, 0, 0, false)}});
    constexpr int pieces = 14;
    for (int i = 0; i < pieces; ++i) {
        // Even pieces aim at a radius of 320 and odd ones at 250 with an extra 0.2 radians, which
        // breaks up the ring. Every third piece from number 1 is a star: 1, 4, 7, 10 and 13, the
        // other nine being coins.
        const double a = 2 * M_PI * i / pieces + (i % 2 ? 0.2 : 0);
        const double far = i % 2 ? 250 : 320;
        const double mid = far * 0.75;
        const bool isStar = i % 3 == 1;
        const double spin = (i % 2 ? 1 : -1) * (isStar ? 240 : 120);
        // The pieces leave on frames 1 to 4, in turn, so the burst does not start all at once.
        const int start = 1 + (i % 4);
        const double dx = std::cos(a), dy = std::sin(a);
        // The y offsets of -40, 10 and 60 lift the piece first and then let it sink, like
        // something thrown. Piece 0 flies at angle 0: it is at (240, -40) on frame 16, at (320,
        // 10) on 28 and at (336, 60) on 36, where it has faded, turning to -72, -120 and -144
        // degrees on the way.
        t->placements.push_back(
            {(isStar ? "star" : "coin") + std::to_string(i),
             start,
             36,
             partMaker(art, EFFECTS, isStar ? "star" : "coin"),
             {key(start, 0, 0, 0.3, 0, 1), key(16, dx * mid, dy * mid - 40, 1.25, spin * 0.6, 1),
              key(28, dx * far, dy * far + 10, 1.0, spin, 0.8),
              key(36, dx * far * 1.05, dy * far + 60, 0.8, spin * 1.2, 0, false)}});
    }
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * M_PI * (i + 0.5) / 6;
        const double r = 150;
        // The sparkles start two frames apart, on 6 to 16. Each lasts 14 frames, so the last one
        // ends on frame 30, inside the clip's 36; a longer delay or more sparkles must keep to
        // that limit.
        const int start = 6 + i * 2;
        t->placements.push_back(
            {"sparkle" + std::to_string(i),
             start,
             36,
             partMaker(art, EFFECTS, "sparkle"),
             {key(start, std::cos(a) * r, std::sin(a) * r, 0.2, 0, 1),
              key(start + 6, std::cos(a) * r, std::sin(a) * r, 1.6, 45, 1),
              key(start + 14, std::cos(a) * r, std::sin(a) * r, 0.1, 90, 0, false)}});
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
                             {key(1, 0, 0, 0.3, 0, 1), key(16, 0, 0, 3.0, 0, 0, false)}});
    t->placements.push_back(
        {"padlock",
         1,
         24,
         partMaker(art, EFFECTS, "padlock"),
         {key(1, 0, 0, 0.6, 0, 1), key(6, 0, -10, 1.4, -8, 1), key(12, 0, 0, 1.1, 6, 1),
          key(18, 0, -6, 1.15, 0, 1), key(24, 0, -30, 1.0, 0, 0, false)}});
    for (int i = 0; i < 5; ++i) {
        // The first sparkle is straight up, as y grows downwards, and the others follow at steps
        // of 72 degrees. Each moves from radius 40 out to 95 and fades at 114.
        const double a = -M_PI / 2 + 2 * M_PI * i / 5;
        const double r = 95;
        // Starts run from 3 to 7, so the last sparkle's final key is on frame 21 of 24.
        const int start = 3 + i;
        t->placements.push_back(
            {"sparkle" + std::to_string(i),
             start,
             24,
             partMaker(art, EFFECTS, "sparkle"),
             {key(start, std::cos(a) * 40, std::sin(a) * 40, 0.2, 0, 1),
              key(start + 7, std::cos(a) * r, std::sin(a) * r, 1.4, 60, 1),
              key(start + 14, std::cos(a) * r * 1.2, std::sin(a) * r * 1.2, 0.2, 120, 0, false)}});
    }
    library.defineClip(t);
}

void defineVolumeSlider(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "VolumeSlider";
    t->totalFrames = 1;
    t->placements.push_back({"track", 1, 1, partMaker(art, SLIDER, "sliderTrack"), {}});
    t->placements.push_back({"index", 1, 1, partMaker(art, SLIDER, "sliderIndex"), {}});
    // The parts are added from back to front, so the thumb lies over the track and the index.
    t->placements.push_back({"thumb",
                             1,
                             1,
                             [maker = partMaker(art, SLIDER, "sliderThumb")] {
                                 // The factory wraps the plain one, because partMaker() turns the
                                 // mouse off and the thumb must take presses. If the part is
                                 // missing, the cast gives null and the null is passed on
                                 // untouched.
                                 auto thumb = maker();
                                 // The thumb itself is the press target, as one area.
                                 if (auto c = std::dynamic_pointer_cast<rt::Container>(thumb)) {
                                     c->setMouseEnabled(true);
                                     c->setMouseChildren(false);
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
    // The labels take their frames from the class, but the pictures below stand on the fixed
    // frames 1 and 2. ON_FRAME and OFF_FRAME must keep matching these, or a label would lead to
    // the wrong picture.
    t->labels = {{"on", MusicButton::ON_FRAME}, {"off", MusicButton::OFF_FRAME}};
    t->placements.push_back({"on", 1, 1, partMaker(art, MUSIC, "musicOn"), {}});
    t->placements.push_back({"off", 2, 2, partMaker(art, MUSIC, "musicOff"), {}});
    library.defineClip<MusicButton>(t);
}

}  // namespace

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
