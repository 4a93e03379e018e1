#pragma once
// The big repair of main frame 11 as one 139-frame timeline bound to ToolSequenceClip: tighten
// both wheel nuts, sand the rust off, fill the tank from a can, paint the patch, and polish the
// vehicle with three strokes of a cloth.
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

void defineToolSequence(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
