/*
 * Supplies the small factories from which the repair scenes put together their timelines. `build`
 * draws a named part, `part` wraps it in a factory with a position, scale and rotation, and
 * `place` adds such a factory to a timeline. The factories run later, once per instance, and hold
 * `art` or `library` by reference, so both must outlive the timelines that use them.
 */
#include "library/repair/RepairArt.h"

#include "library/kit/vehicles/VehicleInfo.h"
#include "scenes/SmallSceneClips.h"

namespace sudrovan::repairArt {

// An unknown id gives an empty container, not null, so `part` and the target ring can use the
// result unchecked.
std::shared_ptr<rt::Container> build(rt::ArtFiles& art, const std::string& id) {
    auto built = std::make_shared<rt::Container>();
    if (const rt::ArtNode* node = art.part(FILE, id))
        rt::buildChildrenInto(*built, *node);
    return built;
}

rt::SymbolLibrary::Factory part(rt::ArtFiles& art, std::string id, double x, double y, double scale,
                                double rotation) {
    return
        [&art, id = std::move(id), x, y, scale, rotation]() -> std::shared_ptr<rt::DisplayObject> {
            auto built = build(art, id);
            built->setPosition(x, y);
            built->setScale(scale);
            built->setRotation(rotation);
            return built;
        };
}

void place(rt::Timeline& timeline, std::string name, int first, int last,
           rt::SymbolLibrary::Factory make, std::vector<rt::Keyframe> keys) {
    timeline.placements.push_back({std::move(name), first, last, std::move(make), std::move(keys)});
}

// The one-frame picture is made once and shared; each call of the returned factory makes a new
// `HiddenZoneClip` over it.
rt::SymbolLibrary::Factory hiddenZone(rt::Rect area, double corner) {
    auto picture = std::make_shared<rt::Timeline>();
    picture->symbolName = "HiddenZoneClip";
    picture->placements.push_back({"",
                                   1,
                                   1,
                                   [area, corner] {
                                       auto shape = std::make_shared<rt::Container>();
                                       // The solid fill gives the zone an area to press. No alpha
                                       // is set here, so hiding it is up to `HiddenZoneClip`.
                                       shape->graphics().beginFill(0xFFFFFF, 1);
                                       shape->graphics().drawRoundRect(area.x, area.y, area.width,
                                                                       area.height, corner);
                                       shape->graphics().endFill();
                                       return shape;
                                   },
                                   {}});
    std::shared_ptr<const rt::Timeline> shared = picture;
    return [shared] { return std::make_shared<HiddenZoneClip>(shared); };
}

rt::SymbolLibrary::Factory hint(const rt::SymbolLibrary& library, double x, double y,
                                double rotation, double scale) {
    return [&library, x, y, rotation, scale]() -> std::shared_ptr<rt::DisplayObject> {
        // The result may be null, and is then passed on as it is.
        auto tip = library.createAs<rt::Container>("Tip");
        if (tip) {
            tip->setPosition(x, y);
            tip->setRotation(rotation);
            tip->setScale(scale);
            // A hint lies over what it points at and must not catch its presses.
            tip->setMouseEnabled(false);
            tip->setMouseChildren(false);
        }
        return tip;
    };
}

// The ring swells from 0.9 to 1.12 by frame 8 and is back at 0.9 on frame 16, so the pulse repeats
// without a jump.
void defineTargetRing(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "TargetRing";
    t->totalFrames = 16;
    t->placements.push_back({"ring",
                             1,
                             16,
                             [&art] {
                                 auto ring = build(art, "target");
                                 // The ring lies where an item is dropped, so it must not take the
                                 // pointer itself.
                                 ring->setMouseEnabled(false);
                                 return ring;
                             },
                             {key({.frame = 1, .scale = 0.9}), key({.frame = 8, .scale = 1.12}),
                              key({.frame = 16, .scale = 0.9, .tween = false})}});
    library.defineClip<PassiveClip>(t);
}

// When the vehicle's drawing lacks the part, an empty container with the same name stands in, so
// lookups by that name still succeed and callers can skip a null check.
std::shared_ptr<rt::Container> vehiclePart(rt::ArtFiles& art, int petNo, const std::string& id) {
    if (const rt::ArtNode* node = art.part(std::string(vehicleInfo(petNo).file), id))
        return rt::buildDisplay(*node);
    auto empty = std::make_shared<rt::Container>();
    empty->setName(id);
    return empty;
}

}  // namespace sudrovan::repairArt
