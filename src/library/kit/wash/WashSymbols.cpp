/*
 * Registers the symbols of the washing steps in the library, from props and marks to the start
 * button and the score. Most are built as a timeline of named placements whose factories draw
 * parts from the wash art, then handed to `defineClip`, in many cases with the class that drives
 * them. The rest are plain factories that build their object when asked. Placement names such as
 * "content" and "mcMask" are how code finds the children, so they must stay in step with those
 * classes. `defineWashSymbols` is the single entry point and also calls the recipes for the wash
 * pictures, roof and dirt.
 */
#include "library/kit/wash/WashSymbols.h"
#include "library/kit/game/ArtPart.h"

#include "library/kit/wash/RoofPet.h"
#include "library/kit/wash/WashArt.h"
#include "library/kit/wash/WashDirt.h"
#include "library/kit/wash/WashPet.h"
#include "runtime/display/TextField.h"
#include "webgame/commonLink/ProgressBar.h"
#include "webgame/commonLink/component/Bubble.h"
#include "webgame/commonLink/component/Drip.h"
#include "webgame/commonLink/component/OverBox.h"
#include "webgame/commonLink/props/Shower.h"
#include "webgame/commonLink/props/Sponge.h"
#include "webgame/commonLink/props/Towel.h"
#include "webgame/commonLink/props/Waterstain.h"

namespace sudrovan {

namespace {

using washArt::part;

// Returned non-const so that the caller can add placements. `defineClip` is given no separate
// name, so `name` here is what identifies the symbol.
std::shared_ptr<rt::Timeline> timeline(const char* name, int frames) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = name;
    t->totalFrames = frames;
    return t;
}

// A prop of the hand: its parts as direct children, so the classes find "b" and "innerCircle".
template <class Prop>
void defineProp(rt::SymbolLibrary& library, rt::ArtFiles& art, const char* name, const char* id,
                int frames = 1) {
    auto t = timeline(name, frames);
    // The parts stay in place from frame 1 to the last frame, so a prop with more frames would
    // keep the same children throughout.
    washArt::placeChildren(*t, art, id, 1, frames);
    library.defineClip<Prop>(t);
}

// Two levels: "BubbleLooks" has one drawing on each of its five frames, and the one-frame "Bubble"
// holds it as "content". The look is thus chosen by the frame of "content", while the bubble
// itself stays on frame 1.
void defineBubble(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto looks = timeline("BubbleLooks", 5);
    for (int n = 1; n <= 5; ++n)
        looks->placements.push_back({"", n, n, part(art, "bubble" + std::to_string(n)), {}});
    library.defineClip(looks);
    auto t = timeline("Bubble", 1);
    t->placements.push_back({"content", 1, 1, library.maker("BubbleLooks"), {}});
    library.defineClip<Bubble>(t);
}

void defineStain(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    // The stain spreads out and settles with a little wobble.
    auto spread = timeline("StainSpread", 10);
    // Grows from 0.4 of its size, overshoots to 1.15 by 1.1 at frame 5, and dips to 0.95 by 0.97
    // at frame 8 before it rests. The last key turns tweening off, as no key follows it.
    spread->placements.push_back(
        {"",
         1,
         10,
         part(art, "stain"),
         {key({.frame = 1, .scale = 0.4, .alpha = 0.3}),
          key({.frame = 5, .scaleX = 1.15, .scaleY = 1.1}),
          key({.frame = 8, .scaleX = 0.95, .scaleY = 0.97}), key({.frame = 10, .tween = false})}});
    library.defineClip(spread);
    std::shared_ptr<const rt::Timeline> spreadShared = spread;
    auto t = timeline("Waterstain", 1);
    // The clip sits two levels deep with the same name on both, so it is reached as "a" within
    // "a". Each stain gets its own container and clip, while all of them read one shared timeline.
    t->placements.push_back({"a",
                             1,
                             1,
                             [spreadShared]() -> std::shared_ptr<rt::DisplayObject> {
                                 auto outer = std::make_shared<rt::Container>();
                                 auto inner = std::make_shared<rt::Clip>(spreadShared);
                                 inner->setName("a");
                                 outer->addChild(inner);
                                 return outer;
                             },
                             {}});
    library.defineClip<Waterstain>(t);
}

void defineDrip(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = timeline("Drip", 18);
    // Swells from half size, then falls from frame 4, stretched to 0.9 by 1.25 by the time it is
    // 34 down at frame 12. It ends 48 below its origin at frame 18.
    t->placements.push_back({"drop",
                             1,
                             18,
                             part(art, "drop"),
                             {key({.frame = 1, .y = -6, .scale = 0.5}), key({.frame = 4}),
                              key({.frame = 12, .y = 34, .scaleX = 0.9, .scaleY = 1.25}),
                              key({.frame = 18, .y = 48, .tween = false})}});
    library.defineClip<Drip>(t);
}

void defineTip(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    // A pointing hand that nods towards the start button above it.
    auto t = timeline("Tip", 20);
    // Frame 20 returns to the pose of frame 1, so the nod can repeat without a jump. The lift of
    // 16 at frame 10 is towards the button, which lies above.
    t->placements.push_back({"hand",
                             1,
                             20,
                             part(art, "tip"),
                             {key({.frame = 1}), key({.frame = 10, .y = -16, .scale = 1.08}),
                              key({.frame = 20, .tween = false})}});
    library.defineClip(t);
}

void defineProgressBar(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = timeline("ProgressBar", 1);
    t->placements.push_back({"back", 1, 1, part(art, "barBack"), {}});
    t->placements.push_back({"mcMask", 1, 1, part(art, "barFill"), {}});
    t->placements.push_back({"star",
                             1,
                             1,
                             [&art] {
                                 // `part` returns a factory, so the second pair of brackets makes
                                 // the star at once, ready to be moved.
                                 auto star = part(art, "barStar")();
                                 star->setPosition(478, 0);
                                 return star;
                             },
                             {}});
    library.defineClip<ProgressBar>(t);
}

void defineGoldScore(rt::SymbolLibrary& library) {
    // "GoldText" is the name to ask the library for. The text starts at "0" and lets the pointer
    // through.
    library.define("GoldText", [] {
        auto text = std::make_shared<rt::TextField>();
        rt::TextStyle style;
        style.size = 40;
        style.bold = true;
        style.color = 0xFFFFFF;
        text->setBoxSize(170, 56);
        text->setFormat(style);
        text->setText("0");
        text->setMouseEnabled(false);
        text->setGlow(rt::GlowFilter{0x2B2B3A, 1.0, 5, 8});
        return text;
    });
}

}  // namespace

void defineWashSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    defineProp<Sponge>(library, art, "Sponge", "sponge");
    defineProp<Shower>(library, art, "Shower", "shower");
    defineProp<Towel>(library, art, "Towel", "towel");
    defineBubble(library, art);
    defineStain(library, art);
    defineDrip(library, art);
    defineTip(library, art);
    defineProgressBar(library, art);
    defineGoldScore(library);
    library.define("StartButton", [&art] {
        auto button = std::make_shared<rt::Clip>();
        // Without the "badge" art the button is an empty clip, not null, so callers still get an
        // object to place.
        if (const rt::ArtNode* node = art.part(washArt::FILE, "badge"))
            rt::buildChildrenInto(*button, *node);
        // The badge's parts don't take the pointer themselves; a press counts for the button as a
        // whole.
        button->setMouseChildren(false);
        return button;
    });
    library.define("Coin", part(art, "coin"));
    library.define("WashBay", stillArt(part(art, "bay")));
    library.define("Hands", part(art, "hands"));
    // No placements are added, so this clip brings no drawing of its own to `OverBox`.
    auto box = timeline("OverBox", 1);
    library.defineClip<OverBox>(box);
    // "WashPet" looks up "Waterstain" and "Drip" when a picture's children are made, not during
    // this call. They must be defined by then, under exactly those names.
    defineWashPet(library, art);
    defineRoofPet(library, art);
    defineWashDirt(library, art);
}

}  // namespace sudrovan
