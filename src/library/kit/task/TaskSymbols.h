#pragma once
// The small symbols the repair tasks share: tool badges (the washing steps' start badge with a
// tool pictogram, pulsing), tools with an idle and a working look, pulsing hint rings, a bouncing
// arrow ("BounceArrow", and "ArrowRight" turned to point right) and the rub bar.
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

void defineTaskSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);
// A badge symbol `name`: the start badge with the pictogram `icon` of `file`, breathing gently.
void defineBadge(rt::SymbolLibrary& library, rt::ArtFiles& art, const char* name, const char* file,
                 const char* icon);

}  // namespace sudrovan
