#pragma once
// The fire service's last task, a TaskShowerRubScene: a house on fire by the road, six fires
// "hita".."hitf" that die down under the hose "gensui", the water bar "loading".
#include <string>

#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// Defines what every such scene shares: the fire "FireArea" with its flame, the water bar
// "WaterBar" and each fire tool with its badge.
void defineFireTaskParts(rt::SymbolLibrary& library, rt::ArtFiles& art);
// Defines the scene for vehicle `petNo` and returns its symbol name.
std::string defineFireTask(rt::SymbolLibrary& library, rt::ArtFiles& art, int petNo);

}  // namespace sudrovan
