#pragma once
// What each screen puts on the frames of the main stage clip. A contributor adds its placements
// (below the shared buttons) of symbols already defined (GameLibrary.cpp lists them) and
// returns the frames it fills; a frame that nobody fills is logged.
#include <functional>
#include <set>
#include <vector>

#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "runtime/timeline/Timeline.h"

namespace sudrovan {

struct MainFrameContext {
    rt::Timeline& timeline;
    rt::SymbolLibrary& library;
    rt::ArtFiles& art;
};

using MainFrameContent = std::function<std::set<int>(MainFrameContext&)>;

// Every contributor, in drawing order (MainFrames.cpp holds the list).
std::vector<MainFrameContent> mainFrameContents();

// A placement whose object is made by `make` and put at (x, y) once; code may move it later.
rt::ChildPlacement placedAt(std::string name, int first, int last, rt::SymbolLibrary::Factory make,
                            double x, double y);

}  // namespace sudrovan
