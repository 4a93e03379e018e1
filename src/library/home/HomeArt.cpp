/*
 * Small helpers that turn art parts, key values and badges into the runtime's display objects and
 * keyframes.
 */
#include "library/home/HomeArt.h"

namespace sudrovan::home {

std::shared_ptr<rt::Container> artPiece(rt::ArtFiles& art, const char* file, const char* id) {
    auto piece = std::make_shared<rt::Container>();
    // A part that is not found leaves an empty container, so callers still get an object to
    // position.
    if (const rt::ArtNode* node = art.part(file, id))
        rt::buildChildrenInto(*piece, *node);
    piece->setMouseEnabled(false);
    return piece;
}

rt::Keyframe key(int frame, double x, double y, double scale, double alpha, bool tween,
                 double rotation) {
    rt::Keyframe k;
    k.frame = frame;
    k.x = x;
    k.y = y;
    // One scale drives both axes; mirroring or squashing needs the fields set afterwards.
    k.scaleX = k.scaleY = scale;
    k.alpha = alpha;
    k.tween = tween;
    k.rotation = rotation;
    return k;
}

std::shared_ptr<rt::Clip> badgeButton(std::shared_ptr<rt::Container> badge) {
    auto button = std::make_shared<rt::Clip>();
    button->addChild(std::move(badge));
    button->setButtonMode(true);
    return button;
}

}  // namespace sudrovan::home
