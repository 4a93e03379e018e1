#pragma once
// The wash picture "WashPet" of the sponge, shower and towel steps: frame N shows vehicle N as
// "car", its body outline as the wash area "gr", the checkpoint boxes (`WashBox`, carrying
// `IBox`), the water stains and the drops. The boxes come from the outline's geometry.
#include <memory>
#include <string>
#include <vector>

#include "runtime/art/ArtBuilder.h"
#include "runtime/core/Geometry.h"
#include "runtime/display/Container.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "webgame/commonLink/component/IBox.h"

namespace sudrovan {

// A rub zone of the sponge step: a rectangle from its origin (top-left) to (width, height).
class WashBox : public rt::Container, public IBox {
  public:
    WashBox(double width, double height);
    std::string typeName() const override { return "WashBox"; }
};

struct WashLayout {
    std::vector<rt::Rect> boxes;  // in the picture's coordinates
    std::vector<rt::Point> stains;
    std::vector<rt::Point> drips;
};

// Boxes on a grid over `outline` (whose space is the picture's) for every cell lying inside its
// shape, the grid sized to give 40 to 60 of them where the shape allows; stains and drops on
// some of the cells.
WashLayout washLayout(const rt::DisplayObject& outline);

void defineWashPet(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
