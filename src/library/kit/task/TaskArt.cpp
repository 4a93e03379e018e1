/*
 * Supplies recipes that build task art, and reads positions out of a vehicle's drawing. The
 * recipes nest: part() makes a piece closed to the pointer, and at() and pressable() wrap any
 * recipe and adjust what it returns. Nothing is built until the outermost recipe is called, and
 * each call to part() or vehicleAt() gives a new object. They hold `art` by reference, so it must
 * outlive them.
 */
#include "library/kit/task/TaskArt.h"

#include "library/kit/vehicles/VehicleSymbols.h"

namespace sudrovan::taskArt {

rt::SymbolLibrary::Factory part(rt::ArtFiles& art, std::string file, std::string id) {
    return
        [&art, file = std::move(file), id = std::move(id)]() -> std::shared_ptr<rt::DisplayObject> {
            auto built = std::make_shared<rt::Container>();
            // A missing part still yields an empty container, so wrappers and timelines receive an
            // object and not null.
            if (const rt::ArtNode* node = art.part(file, id))
                rt::buildChildrenInto(*built, *node);
            built->setMouseEnabled(false);
            built->setMouseChildren(false);
            return built;
        };
}

rt::SymbolLibrary::Factory at(rt::SymbolLibrary::Factory make, double x, double y, double scale) {
    return [make = std::move(make), x, y, scale]() -> std::shared_ptr<rt::DisplayObject> {
        auto o = make();
        // The inner recipe may return null, and that is passed on untouched.
        if (o) {
            o->setPosition(x, y);
            o->setScale(scale);
        }
        return o;
    };
}

// Has to wrap part() from the outside, because part() switches pointer input off as it builds.
// Children stay closed, so a drag or tap lands on the whole piece.
rt::SymbolLibrary::Factory pressable(rt::SymbolLibrary::Factory make) {
    return [make = std::move(make)]() -> std::shared_ptr<rt::DisplayObject> {
        auto o = make();
        if (o)
            o->setMouseEnabled(true);
        if (auto c = std::dynamic_pointer_cast<rt::Container>(o))
            c->setMouseChildren(false);
        return o;
    };
}

// Returned without const so the caller can still add placements and labels before sharing it.
std::shared_ptr<rt::Timeline> timeline(std::string name, int frames) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = std::move(name);
    t->totalFrames = frames;
    return t;
}

Wheels wheelsOf(rt::ArtFiles& art, int petNo) {
    auto vehicle = buildVehicle(art, petNo);
    vehicle->setPosition(0, 0);
    // These centres stand in for a wheel the drawing does not name; each is replaced on its own
    // when its wheel is found.
    Wheels w{{-210, 104}, {225, 104}};
    if (auto back = vehicle->findDescendant("wheelBack"))
        w.back = {back->x(), back->y()};
    if (auto front = vehicle->findDescendant("wheelFront"))
        w.front = {front->x(), front->y()};
    return w;
}

// Builds a whole vehicle just to read one position and then drops it, so keep the result where it
// is needed repeatedly.
rt::Point vehiclePart(rt::ArtFiles& art, int petNo, const char* part) {
    auto vehicle = buildVehicle(art, petNo);
    if (auto found = vehicle->findDescendant(part))
        return {found->x(), found->y()};
    return {0, 0};
}

rt::SymbolLibrary::Factory vehicleAt(rt::ArtFiles& art, int petNo, double x, double y,
                                     double scale) {
    return [&art, petNo, x, y, scale]() -> std::shared_ptr<rt::DisplayObject> {
        auto car = buildVehicle(art, petNo);
        car->setPosition(x, y);
        car->setScale(scale);
        car->setMouseEnabled(false);
        car->setMouseChildren(false);
        return car;
    };
}

}  // namespace sudrovan::taskArt
