#pragma once
// Recipes over the art of the repair tasks (task/*.svg): a named part as a fresh container around
// its own origin, still clips and where vehicle N's wheels stand.
#include <memory>
#include <string>
#include "library/kit/game/Key.h"

#include "runtime/art/ArtBuilder.h"
#include "runtime/core/Geometry.h"
#include "runtime/display/Clip.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "runtime/timeline/Timeline.h"

namespace sudrovan::taskArt {

inline constexpr const char* TOOLS = "task/tools.svg";
inline constexpr const char* JOBS = "task/jobs.svg";

// A clip that waits on its first frame until code turns it (a job's stages, a tool's looks).
class StillClip : public rt::Clip {
  public:
    explicit StillClip(std::shared_ptr<const rt::Timeline> timeline)
        : rt::Clip(std::move(timeline)) {
        stop();
    }
};

// The part's drawing around its own origin, as one container taking no pointer input.
rt::SymbolLibrary::Factory part(rt::ArtFiles& art, std::string file, std::string id);
// `make`'s object put at (x, y) with `scale`, once; code may move it later.
rt::SymbolLibrary::Factory at(rt::SymbolLibrary::Factory make, double x, double y,
                              double scale = 1);
// `make`'s object taking pointer input as one whole: a piece to drag or a child to tap.
rt::SymbolLibrary::Factory pressable(rt::SymbolLibrary::Factory make);
std::shared_ptr<rt::Timeline> timeline(std::string name, int frames);

// Vehicle N's wheel centres in its own picture (origin at the vehicle's centre).
struct Wheels {
    rt::Point back;
    rt::Point front;
};
Wheels wheelsOf(rt::ArtFiles& art, int petNo);
// Where the named part of vehicle N stands in its own picture; the centre when it has none.
rt::Point vehiclePart(rt::ArtFiles& art, int petNo, const char* part);
// Vehicle N's picture with its centre at (x, y), closed to the pointer.
rt::SymbolLibrary::Factory vehicleAt(rt::ArtFiles& art, int petNo, double x, double y,
                                     double scale);

}  // namespace sudrovan::taskArt
