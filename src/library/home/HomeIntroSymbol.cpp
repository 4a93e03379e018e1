/*
 * Builds the home intro as one 72-frame timeline, along with the looping bubble clip and the two
 * breathing buttons it places. Helpers append placements back to front: backdrop, bubbles,
 * vehicles, title, then buttons. The starts are staggered so that the vehicles settle at frames
 * 29, 37 and 47 and the last letter at 63, all before the buttons appear on the last frame. Each
 * vehicle and letter ends on a keyframe without tweening, which holds its pose to the end.
 */
#include "library/home/HomeIntroSymbol.h"

#include <array>
#include <cmath>

#include "library/kit/home/HomeArt.h"
#include "library/kit/home/RollingVehicle.h"
#include "runtime/display/TextField.h"

namespace sudrovan {

namespace {

// Every placement of the intro ends here, and the buttons exist on this frame alone. Shortening
// the intro below 63 frames would cut off the last letter's settling.
constexpr int kLast = kHomeIntroFrames;
constexpr double kRoadY = 606;
constexpr double kVehicleScale = 0.4;

// A bubble that rises, wobbles and fades on its own 60-frame loop, so it keeps rising after the
// intro has stopped.
std::shared_ptr<rt::Timeline> bubbleTimeline(rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "HomeBubble";
    t->totalFrames = 60;
    // The bubble is fully transparent on frames 1 and 60, which hides the jump from 350 pixels up
    // back to the start when the loop wraps. The x values swing between 12 and -14 to make the
    // wobble.
    t->placements.push_back(
        {"b",
         1,
         60,
         [&art] { return home::artPiece(art, home::HOME_ART, "bubble"); },
         {key({.frame = 1, .scale = 0.3, .alpha = 0}), key({.frame = 8, .x = 6, .y = -40}),
          key({.frame = 24, .x = -14, .y = -140, .scale = 1.05}),
          key({.frame = 40, .x = 12, .y = -240, .scale = 1.1}),
          key({.frame = 54, .x = -6, .y = -320, .scale = 1.2, .alpha = 0.8}),
          key({.frame = 60, .y = -350, .scale = 1.4, .alpha = 0})}});
    return t;
}

// Wraps the letter in a holder whose origin lies near the middle of the text box, so that the
// title's scale and rotation keys turn the letter about its centre and not about a corner.
std::shared_ptr<rt::DisplayObject> titleLetter(char letter, uint32_t color) {
    auto holder = std::make_shared<rt::Container>();
    auto text = std::make_shared<rt::TextField>();
    rt::TextStyle style;
    style.size = 136;
    style.bold = true;
    style.color = color;
    style.align = rt::TextStyle::Align::Center;
    text->setBoxSize(140, 170);
    text->setFormat(style);
    text->setText(std::string(1, letter));
    // Half of the 140 box width to the left centres the letter on x = 0. Vertically the box runs
    // from -92 to 78, so its middle sits 7 pixels above the origin.
    text->setPosition(-70, -92);
    text->setMouseEnabled(false);
    holder->addChild(text);
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    return holder;
}

void addTitle(rt::Timeline& t, rt::ArtFiles& art) {
    // Below the strip of the shell's controls and the privacy and more-games badges.
    constexpr double y = 212;
    t.placements.push_back({"titleBand",
                            24,
                            kLast,
                            [&art] { return home::artPiece(art, home::HOME_ART, "titleBand"); },
                            {key({.frame = 24, .x = 640, .y = y, .scale = 0.1, .alpha = 0}),
                             key({.frame = 30, .x = 640, .y = y, .scale = 1.06}),
                             key({.frame = 33, .x = 640, .y = y, .tween = false})}});
    // The word, the colour array, the loop bound of 8 and the centre 3.5 belong together. A word
    // of another length needs all of them changed, the centre being half of the length minus one.
    const std::string word = "Sudrovan";
    static constexpr std::array<uint32_t, 8> colors = {0xFF5E5E, 0xFF9F1C, 0xFFD23F, 0x5BD45B,
                                                       0x3DB7F5, 0x4D7BFF, 0xB36BFF, 0xFF6FB5};
    constexpr double spacing = 96;
    for (int i = 0; i < 8; ++i) {
        // Spreads the letters evenly around x = 640: the first lands at 640 - 3.5 * 96 = 304 and
        // the last at 976.
        const double x = 640 + (i - 3.5) * spacing;
        // Letters start three frames apart, from frame 30 to frame 51, and each needs 12 more
        // frames to settle.
        const int f = 30 + i * 3;
        // Neighbours lean opposite ways. The first letter has tilt -6, so it enters at -18
        // degrees, swings over to 6 and rests at -3.
        const double tilt = (i % 2 ? 6 : -6);
        t.placements.push_back(
            {"",
             f,
             kLast,
             [c = word[i], color = colors[i]] { return titleLetter(c, color); },
             {key({.frame = f,
                   .x = x,
                   .y = y - 60,
                   .scale = 0.1,
                   .rotation = tilt * 3,
                   .alpha = 0}),
              key({.frame = f + 5, .x = x, .y = y + 6, .scale = 1.25, .rotation = -tilt}),
              key({.frame = f + 9, .x = x, .y = y - 4, .scale = 0.95, .rotation = tilt * 0.5}),
              key({.frame = f + 12, .x = x, .y = y, .rotation = tilt * 0.5, .tween = false})}});
    }
}

// One vehicle that drives on from a side of the screen and bounces to a stop.
void addVehicle(rt::Timeline& t, rt::ArtFiles& art, int petNo, int start, int arrive, double fromX,
                double toX) {
    // Vehicles coming from the right get -1, which mirrors the art through a negative horizontal
    // scale and also turns the overshoot to their direction of travel.
    const double facing = fromX < toX ? 1 : -1;
    auto keyAt = [facing](int frame, double x, double y, double squash, bool tween = true) {
        rt::Keyframe k = key({.frame = frame, .x = x, .y = y, .tween = tween});
        // Widens the vehicle as it flattens, by 0.6 of the height lost. A squash of 0.9 gives a
        // width of 1.06, and the rebound at 1.04 gives 0.976.
        k.scaleX = facing * (1 + (1 - squash) * 0.6);
        k.scaleY = squash;
        return k;
    };
    // The bounce takes seven frames after arrival: flattened at the stop, 6 pixels further and 8
    // higher after three, then back at rest. Arrival must therefore come at least seven frames
    // before the last one.
    t.placements.push_back(
        {"",
         start,
         kLast,
         [&art, petNo] { return std::make_shared<RollingVehicle>(art, petNo, kVehicleScale); },
         {keyAt(start, fromX, kRoadY, 1), keyAt(arrive, toX, kRoadY, 0.9),
          keyAt(arrive + 3, toX + facing * 6, kRoadY - 8, 1.04),
          keyAt(arrive + 7, toX, kRoadY, 1, false)}});
}

void addBubbles(rt::Timeline& t, rt::SymbolLibrary& library) {
    struct Spot {
        int frame;
        double x, y, scale;
    };
    // The start frames all differ and fit within one 60-frame loop, so when the intro plays
    // through, the bubbles stay out of step with each other after it stops.
    static constexpr std::array<Spot, 12> spots = {{{2, 520, 560, 0.8},
                                                    {6, 700, 575, 1.1},
                                                    {10, 610, 545, 0.6},
                                                    {14, 770, 560, 0.9},
                                                    {20, 480, 580, 1.2},
                                                    {26, 660, 555, 0.7},
                                                    {32, 90, 610, 0.6},
                                                    {36, 1200, 600, 0.7},
                                                    {40, 560, 570, 1.0},
                                                    {46, 740, 580, 0.8},
                                                    {52, 380, 600, 0.6},
                                                    {58, 900, 590, 0.7}}};
    // The single keyframe only sets where a bubble starts and how large it is; the rise itself
    // runs inside the bubble's own clip, scaled along with it.
    for (const Spot& s : spots)
        t.placements.push_back(
            {"",
             s.frame,
             kLast,
             library.maker("HomeBubble"),
             {key({.frame = s.frame, .x = s.x, .y = s.y, .scale = s.scale, .tween = false})}});
}

}  // namespace

void defineHomeIntro(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    library.defineClip(bubbleTimeline(art));
    home::defineBreathingButton(library, art, home::HOME_ART, "HomePlayButton", "playBadge", 1.08);
    home::defineBreathingButton(library, art, home::HOME_ART, "HomeMoreButton", "moreBadge", 1.04);

    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "HomeIntro";
    t->totalFrames = kLast;
    t->placements.push_back(
        {"",
         1,
         kLast,
         [&art] { return home::backdropPiece(art, home::HOME_ART, "homeBackdrop"); },
         {}});
    // Bubbles go in before the vehicles and the title, so they rise behind both.
    addBubbles(*t, library);
    addVehicle(*t, art, 1, 1, 22, -260, 230);
    addVehicle(*t, art, 4, 8, 30, 1540, 1050);
    addVehicle(*t, art, 7, 16, 40, -260, 640);
    addTitle(*t, art);
    // The play button sits in the middle, clear of the title and the vehicles; the more-games
    // button top right with the privacy button on its left; bottom-left stays free.
    t->placements.push_back({"btnPlay",
                             kLast,
                             kLast,
                             library.maker("HomePlayButton"),
                             {key({.frame = kLast, .x = 640, .y = 410, .tween = false})}});
    t->placements.push_back({"btnMoreGame",
                             kLast,
                             kLast,
                             library.maker("HomeMoreButton"),
                             {key({.frame = kLast, .x = 1180, .y = 64, .tween = false})}});
    // This symbol is not defined in this function, so it has to be in the library by the time the
    // last frame's objects are made.
    t->placements.push_back({"btnPrivacy",
                             kLast,
                             kLast,
                             library.maker("privacy_6"),
                             {key({.frame = kLast, .x = 1052, .y = 64, .tween = false})}});
    library.defineClip(t);
}

}  // namespace sudrovan
