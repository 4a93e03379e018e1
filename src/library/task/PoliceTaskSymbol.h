#pragma once
// The police's last task, a TaskDragTapScene: the vehicle drives up with its radio crackling; the
// screwdriver "gensui2" from the toolbox "aa" mends the radio "hit"; a tap on "a" switches it on
// and a second one sets the lights going.
#include <string>

#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// Defines what every such scene shares: the badges "BadgePower" and "BadgeSiren".
void definePoliceTaskParts(rt::SymbolLibrary& library, rt::ArtFiles& art);
// Defines the scene for vehicle `petNo` and returns its symbol name.
std::string definePoliceTask(rt::SymbolLibrary& library, rt::ArtFiles& art, int petNo);

}  // namespace sudrovan
