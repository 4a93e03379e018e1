#pragma once
// A press area a small finger finds: a transparent disc drawn under a part's own drawing, so a
// press beside a small piece still reaches it. The drawing and its look stay as they are.
#include <memory>

#include "runtime/display/Container.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// The side every piece a child must press has at least, in stage pixels.
inline constexpr double kFingerTarget = 96;

inline void addPressDisc(rt::Container& part, double diameter = kFingerTarget, rt::Point at = {}) {
    auto& g = part.graphics();
    g.beginFill(0xFFFFFF, 0);
    g.drawCircle(at.x, at.y, diameter / 2);
    g.endFill();
}

// The same disc on whatever `make` builds, around the part's own origin.
inline rt::SymbolLibrary::Factory withPressDisc(rt::SymbolLibrary::Factory make,
                                                double diameter = kFingerTarget) {
    return [make = std::move(make), diameter]() -> std::shared_ptr<rt::DisplayObject> {
        auto made = make();
        if (auto c = std::dynamic_pointer_cast<rt::Container>(made))
            addPressDisc(*c, diameter);
        return made;
    };
}

}  // namespace sudrovan
