#pragma once
// The cross-promotion client: started once with a game key, it shows a full-screen list of the
// maker's other games over a container and a banner of them in a rectangle, and reports taps and
// the list's closing on itself (names in rt::promo). While its list is open it takes the back and
// menu keys first. Owned by the program's start-up.
#include <string>

#include "runtime/core/Geometry.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

class Container;

namespace promo {
inline constexpr const char* GAME_CLICKED = "promoGameClicked";
inline constexpr const char* BANNER_CLICKED = "promoBannerClicked";
inline constexpr const char* CLOSED = "promoClosed";
}  // namespace promo

// A banner: its area in the container's space, the content rectangle inside that area (relative
// to the area), and the size of one thumbnail.
struct PromoBannerSpec {
    std::string type = "horizontal";
    Rect area;
    Rect content;
    double thumbnailSize = 0;
};

class CrossPromotion : public EventDispatcher {
  public:
    virtual void start(const std::string& gameKey) = 0;
    virtual void showMoreGames(Container& over) = 0;
    virtual void showBanner(const PromoBannerSpec& spec, Container& into) = 0;
    // Hides the list and every banner.
    virtual void hide() = 0;
    virtual bool moreGamesOpen() const = 0;
};

}  // namespace rt
