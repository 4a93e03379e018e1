#pragma once
// The medical service's last task, a TaskTapDragScene: a tap on "a" opens the back door, the
// stretcher (or the doctor's bag) "aa" is carried into the opening "hit", and a second tap shuts
// the door and sets the lights going.
#include <string>

#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// Defines what every such scene shares: the badge "BadgeDoor".
void defineMedicalTaskParts(rt::SymbolLibrary& library, rt::ArtFiles& art);
// Defines the scene for vehicle `petNo` and returns its symbol name.
std::string defineMedicalTask(rt::SymbolLibrary& library, rt::ArtFiles& art, int petNo);

}  // namespace sudrovan
