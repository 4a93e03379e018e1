#pragma once
// Recipes over the repair art (repair/tools.svg) shared by the repair scenes: a named part as a
// fresh container, hidden zones, hints and the parts of a vehicle's own drawing.
#include <memory>
#include <string>
#include <vector>

#include "library/kit/game/Key.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/core/Geometry.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "runtime/timeline/Timeline.h"

namespace sudrovan::repairArt {

inline constexpr const char* FILE = "repair/tools.svg";

// The part's drawing around its own origin, as one container (pointer input left on).
std::shared_ptr<rt::Container> build(rt::ArtFiles& art, const std::string& id);
// The same, made when the placement is entered, at (x, y) with `scale` and `rotation`.
rt::SymbolLibrary::Factory part(rt::ArtFiles& art, std::string id, double x = 0, double y = 0,
                                double scale = 1, double rotation = 0);

// Adds a child placement on frames first..last.
void place(rt::Timeline& timeline, std::string name, int first, int last,
           rt::SymbolLibrary::Factory make, std::vector<rt::Keyframe> keys = {});

// An invisible `HiddenZoneClip` over `area` (stage or parent coordinates): still pressable and
// found by shape tests.
rt::SymbolLibrary::Factory hiddenZone(rt::Rect area, double corner = 24);

// The nodding hint hand "Tip" of the washing steps, at (x, y), pointing up.
rt::SymbolLibrary::Factory hint(const rt::SymbolLibrary& library, double x, double y,
                                double rotation = 0, double scale = 1);
// A pulsing ring that marks where a dragged item goes, at (x, y).
void defineTargetRing(rt::SymbolLibrary& library, rt::ArtFiles& art);

// A named part of vehicle `petNo`'s drawing ("siren", "wheelBack" …) as a fresh subtree.
std::shared_ptr<rt::Container> vehiclePart(rt::ArtFiles& art, int petNo, const std::string& id);

}  // namespace sudrovan::repairArt
