#pragma once
// Recipes over the washing art file (wash/props.svg): a named part as a fresh container, and a
// part's children as separate placements (so that its named parts are direct children).
#include <memory>
#include <string>

#include "library/kit/game/Key.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "runtime/timeline/Timeline.h"

namespace sudrovan::washArt {

inline constexpr const char* FILE = "wash/props.svg";

// The part's drawing around its own origin, as one container taking no pointer input.
rt::SymbolLibrary::Factory part(rt::ArtFiles& art, std::string id);
// One placement per child of the part on frames first..last, each named after its id.
void placeChildren(rt::Timeline& timeline, rt::ArtFiles& art, const std::string& id, int first,
                   int last);

}  // namespace sudrovan::washArt
