/*
 * Small building blocks for task timelines: factories that make and place drawn parts, keyframes,
 * empty timelines and a vehicle's wheel positions. The factories do their work when called, and
 * each call makes a new object.
 */
#include "library/task/TaskArt.h"

#include "library/vehicles/VehicleSymbols.h"

namespace sudrovan::taskArt {

// The art files are held by reference and must outlive the factory. An unknown file or id gives an
// empty container, not null, so callers can still place the result.
rt::SymbolLibrary::Factory part(rt::ArtFiles& art, std::string file, std::string id) {
    return
        [&art, file = std::move(file), id = std::move(id)]() -> std::shared_ptr<rt::DisplayObject> {
            auto built = std::make_shared<rt::Container>();
            if (const rt::ArtNode* node = art.part(file, id))
                rt::buildChildrenInto(*built, *node);
            // Parts ignore the mouse by default; one meant to be pressed has to switch it on
            // again.
            built->setMouseEnabled(false);
            built->setMouseChildren(false);
            return built;
        };
}

// Sets the position and scale outright, so in nested calls the outermost one wins. A null passes
// through.
rt::SymbolLibrary::Factory at(rt::SymbolLibrary::Factory make, double x, double y, double scale) {
    return [make = std::move(make), x, y, scale]() -> std::shared_ptr<rt::DisplayObject> {
        auto o = make();
        if (o) {
            o->setPosition(x, y);
            o->setScale(scale);
        }
        return o;
    };
}

rt::Keyframe key(int frame, double x, double y, double scale, double alpha, double rotation,
                 bool tween) {
    rt::Keyframe k;
    k.frame = frame;
    k.x = x;
    k.y = y;
    k.scaleX = k.scaleY = scale;
    k.alpha = alpha;
    k.rotation = rotation;
    k.tween = tween;
    return k;
}

std::shared_ptr<rt::Timeline> timeline(std::string name, int frames) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = std::move(name);
    t->totalFrames = frames;
    return t;
}

Wheels wheelsOf(rt::ArtFiles& art, int petNo) {
    auto vehicle = buildVehicle(art, petNo);
    vehicle->setPosition(0, 0);
    // These places stand in for any wheel the vehicle's drawing doesn't name.
    Wheels w{{-210, 104}, {225, 104}};
    if (auto back = vehicle->findDescendant("wheelBack"))
        w.back = {back->x(), back->y()};
    if (auto front = vehicle->findDescendant("wheelFront"))
        w.front = {front->x(), front->y()};
    return w;
}

}  // namespace sudrovan::taskArt
