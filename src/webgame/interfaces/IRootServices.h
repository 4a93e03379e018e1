#pragma once
// What steps and scenes may ask of the game's root without knowing it (the root sits above them):
// the sound held off while an advert is in front, the home screen's advert, a visit of the home
// frame (the rating prompt and the play count) and the photo screen's interstitial. The root
// implements it; `of` finds the one above a display object.
#include <memory>

namespace rt {
class DisplayObject;
}

namespace sudrovan {

class HomeAdvert;

class IRootServices {
  public:
    virtual ~IRootServices() = default;

    // The root of the tree that holds `object`; null when the tree has no game root.
    static std::shared_ptr<IRootServices> of(rt::DisplayObject& object);

    // True: an advert is in front, the game's sound goes off; false: it is gone, the sound is back.
    virtual void holdForAdvert(bool held) = 0;
    // The first ad network as the home screen sees it; null while the root has none.
    virtual std::shared_ptr<HomeAdvert> homeAdvert() = 0;
    // The home frame was entered: the rating prompt may show, and one more play is counted.
    virtual void homeVisited() = 0;
    // The photo screen's interstitial, where the ad network works.
    virtual void showPhotoInterstitial() = 0;
};

}  // namespace sudrovan
