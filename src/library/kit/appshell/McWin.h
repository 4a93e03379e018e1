#pragma once
// The privacy window's artwork, drawn around its origin for a stage 768 pixels high: the frame
// with the title "Privacy Policy", the text field "txt" (its top as drawn at y −340) seen through
// the paper "txtArea", the scroll thumb "btnScroll" and the close button "btnClose". A clip class
// of the library with no behaviour of its own; the privacy window derives from it.
#include <memory>

#include "runtime/art/ArtBuilder.h"
#include "runtime/display/Clip.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

class McWin : public rt::Clip {
  public:
    static constexpr double TEXT_X = -360;
    static constexpr double TEXT_Y = -340;
    static constexpr double TEXT_WIDTH = 780;

    explicit McWin(std::shared_ptr<const rt::Timeline> timeline = nullptr);
    std::string typeName() const override { return "McWin"; }
};

// Defines "McWin" (its instances give their timeline to the window) and "privacy_6"'s badge art
// "PrivacyBadge". `art` must outlive the library.
void defineMcWin(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
