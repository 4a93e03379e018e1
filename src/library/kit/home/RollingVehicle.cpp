/*
 * Turns a vehicle's wheels by the distance it has travelled, measured in stage pixels. On each
 * ENTER_FRAME, roll() finds a named ground if one is still wanted, compares the vehicle's place
 * with the last one and rotates the wheels by the difference. Choosing another ground clears
 * m_placed, so the next frame only records a starting place.
 */
#include "library/kit/home/RollingVehicle.h"

#include <cmath>

#include "library/kit/vehicles/VehicleSymbols.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

namespace {
constexpr double kWheelRadius = 48;  // of the vehicle art, at scale 1
}

RollingVehicle::RollingVehicle(rt::ArtFiles& art, int petNo, double scale) : m_scale(scale) {
    auto vehicle = buildVehicle(art, petNo);
    vehicle->setPosition(0, 0);
    vehicle->setScale(scale);
    m_wheels[0] = vehicle->getChildByName("wheelBack");
    m_wheels[1] = vehicle->getChildByName("wheelFront");
    addChild(vehicle);
    setMouseEnabled(false);
    setMouseChildren(false);
    m_onFrame = rt::listen(*this, rt::events::ENTER_FRAME, [this] { roll(); });
}

void RollingVehicle::rollOver(std::weak_ptr<const rt::DisplayObject> ground) {
    m_ground = std::move(ground);
    m_placed = false;
}

void RollingVehicle::rollOverNamed(std::string name) {
    m_groundName = std::move(name);
    m_ground.reset();
    m_placed = false;
}

double RollingVehicle::placeOnGround() const {
    double place = localToGlobal({0, 0}).x;
    // Subtracting the ground's origin makes a moving road count: if it slides 5 pixels left under
    // a standing vehicle, the place grows by 5.
    if (auto ground = m_ground.lock())
        place -= ground->localToGlobal({0, 0}).x;
    return place;
}

double RollingVehicle::stageScale() const {
    const rt::Point o = localToGlobal({0, 0}), e = localToGlobal({1, 0});
    return std::hypot(e.x - o.x, e.y - o.y);
}

void RollingVehicle::roll() {
    // The search repeats each frame until an ancestor has the child, and starts again if that
    // ground is destroyed.
    if (!m_groundName.empty() && m_ground.expired())
        for (rt::Container* p = parent(); p; p = p->parent())
            if (auto ground = p->getChildByName(m_groundName)) {
                m_ground = ground;
                m_placed = false;
                break;
            }
    const double place = placeOnGround();
    // Without this first reading, the jump from the old reference would spin the wheels.
    if (!m_placed) {
        m_placed = true;
        m_lastPlace = place;
        return;
    }
    const double moved = std::abs(place - m_lastPlace);
    m_lastPlace = place;
    const double radius = kWheelRadius * m_scale * stageScale();
    if (moved == 0 || radius <= 0)
        return;
    // Arc length over radius gives radians. At vehicle scale 0.5 and stage scale 1 the radius is
    // 24, so 12 pixels turn the wheels 0.5 radians, about 28.6 degrees.
    const double degrees = moved / radius * 180 / M_PI;
    for (auto& w : m_wheels)
        if (w)
            w->setRotation(std::fmod(w->rotation() + degrees, 360));
}

}  // namespace sudrovan
