/*
 * Registers the small symbols of the repair tasks with the library, each as a timeline whose
 * placements take their drawings from art parts. defineTaskSymbols is the entry point: it runs the
 * badges and the two-frame symbols through the helpers, then builds the ring, the arrows and the
 * bar in place. Tools, nut and bar are defined as StillClip, while the symbols with keyframes go
 * through the plain defineClip.
 */
#include "library/kit/task/TaskSymbols.h"

#include "library/kit/task/TaskArt.h"
#include "library/kit/wash/WashArt.h"

namespace sudrovan {

namespace {

using taskArt::part;
using taskArt::StillClip;
using taskArt::timeline;

// A tool with its idle look on frame 1 and its working look on frame 2.
void defineLooks(rt::SymbolLibrary& library, rt::ArtFiles& art, const char* name, const char* file,
                 const char* tool, const char* work, double workScale = 1) {
    // The tool spans both frames and the working look is added with it on frame 2, so the tool
    // stays while it works. A null `work` leaves both frames alike.
    auto t = timeline(name, 2);
    t->placements.push_back({"", 1, 2, part(art, file, tool), {}});
    if (work)
        t->placements.push_back(
            {"", 2, 2, taskArt::at(part(art, file, work), 0, 0, workScale), {}});
    library.defineClip<StillClip>(t);
}

void defineStill(rt::SymbolLibrary& library, rt::ArtFiles& art, const char* name, const char* file,
                 const char* first, const char* second) {
    // Unlike in defineLooks the ranges do not overlap: frame 2 swaps the first drawing for the
    // second.
    auto t = timeline(name, 2);
    t->placements.push_back({"", 1, 1, part(art, file, first), {}});
    t->placements.push_back({"", 2, 2, part(art, file, second), {}});
    library.defineClip<StillClip>(t);
}

}  // namespace

void defineBadge(rt::SymbolLibrary& library, rt::ArtFiles& art, const char* name, const char* file,
                 const char* icon) {
    auto t = timeline(name, 24);
    // Badge and icon share these keys, so they swell together. Frame 24 uses the same defaults as
    // frame 1, so a repeat starts without a jump.
    const std::vector<rt::Keyframe> pulse{key({.frame = 1}), key({.frame = 12, .scale = 1.08}),
                                          key({.frame = 24, .tween = false})};
    t->placements.push_back({"", 1, 24, washArt::part(art, "badge"), pulse});
    t->placements.push_back({"", 1, 24, part(art, file, icon), pulse});
    library.defineClip(t);
}

void defineTaskSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    using taskArt::TOOLS;
    defineBadge(library, art, "BadgeWrench", TOOLS, "iconWrench");
    defineBadge(library, art, "BadgeSander", TOOLS, "iconSander");
    defineBadge(library, art, "BadgeSpray", TOOLS, "iconSpray");
    defineBadge(library, art, "BadgePolish", TOOLS, "iconPolish");
    defineLooks(library, art, "SanderTool", TOOLS, "sander", "dust");
    defineLooks(library, art, "SprayTool", TOOLS, "spray", "mist");
    defineStill(library, art, "WheelNut", TOOLS, "nutLoose", "nutTight");

    auto ring = timeline("PulseRing", 16);
    ring->placements.push_back(
        {"",
         1,
         16,
         part(art, TOOLS, "pulseRing"),
         {key({.frame = 1, .scale = 0.85}), key({.frame = 8, .scale = 1.1, .alpha = 0.6}),
          key({.frame = 16, .scale = 0.85, .tween = false})}});
    library.defineClip(ring);

    auto arrow = timeline("BounceArrow", 16);
    arrow->placements.push_back({"",
                                 1,
                                 16,
                                 part(art, TOOLS, "arrowDown"),
                                 {key({.frame = 1, .y = -14}), key({.frame = 8, .y = 6}),
                                  key({.frame = 16, .y = -14, .tween = false})}});
    library.defineClip(arrow);
    // The same arrow turned to point right, at a drop target beside it.
    library.define("ArrowRight", [&library] {
        // Created when an ArrowRight is asked for, not at definition; a null result is passed on.
        // The turn also makes the bounce run sideways: y from -14 to 6 becomes x from -14 to 6.
        auto arrow = library.create("BounceArrow");
        if (arrow)
            arrow->setRotation(-90);
        return arrow;
    });

    // 1 to 99 show the fill growing with the rub; 100 is the rub done.
    auto bar = timeline("RubBar", 100);
    // The ranges meet without overlapping, so frame 99 still has the fill alone and frame 100 the
    // done look alone.
    bar->placements.push_back({"", 1, 99, part(art, TOOLS, "rubBarFill"), {}});
    bar->placements.push_back({"", 100, 100, part(art, TOOLS, "rubBarDone"), {}});
    library.defineClip<StillClip>(bar);
}

}  // namespace sudrovan
