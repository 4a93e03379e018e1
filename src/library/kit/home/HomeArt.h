#pragma once
// Small builders shared by the home screen and the vehicle screen: parts of their art files as
// fresh subtrees and buttons made of a badge.
#include <memory>
#include <string>

#include "library/kit/game/Key.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/display/Clip.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "runtime/timeline/Timeline.h"

namespace sudrovan::home {

inline constexpr const char* HOME_ART = "home/home.svg";
inline constexpr const char* GARAGE_ART = "home/garage.svg";

// The children of art part `id` in a container at the origin that takes no pointer input of its
// own (a hit on its drawing goes to the nearest ancestor that does). Missing art gives an empty
// container, already logged by the art files.
std::shared_ptr<rt::Container> artPiece(rt::ArtFiles& art, const char* file, const char* id);
// An art part that stays still behind a screen's moving things: kept as one picture, so what moves
// over it repaints through one raster instead of every piece of the scenery.
std::shared_ptr<rt::Container> backdropPiece(rt::ArtFiles& art, const char* file, const char* id);

// A button: a clip with a hand cursor that is its own pointer target, drawing `badge`.
std::shared_ptr<rt::Clip> badgeButton(std::shared_ptr<rt::Container> badge);

// Defines `symbol`: a button drawing art part `part` of `file` that pops up when it appears and
// then breathes gently (to `pulse` times its size and back), for ever.
void defineBreathingButton(rt::SymbolLibrary& library, rt::ArtFiles& art, const char* file,
                           const char* symbol, const char* part, double pulse);

}  // namespace sudrovan::home
