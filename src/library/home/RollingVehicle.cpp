/*
 * Builds a vehicle at a given scale and, on each frame event, turns its wheels to match how far
 * the container's x has changed.
 */
#include "library/home/RollingVehicle.h"

#include <cmath>

#include "library/vehicles/VehicleSymbols.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

namespace {
constexpr double kWheelRadius = 48;  // of the vehicle art, at scale 1
}

RollingVehicle::RollingVehicle(rt::ArtFiles& art, int petNo, double scale) {
    auto vehicle = buildVehicle(art, petNo);
    vehicle->setPosition(0, 0);
    vehicle->setScale(scale);
    m_wheels[0] = vehicle->getChildByName("wheelBack");
    m_wheels[1] = vehicle->getChildByName("wheelFront");
    addChild(vehicle);
    setMouseEnabled(false);
    setMouseChildren(false);
    m_onFrame = rt::listen(*this, rt::events::ENTER_FRAME, [this, scale] {
        // The first frame only records x, so the jump to the starting place does not spin the
        // wheels.
        if (!m_placed) {
            m_placed = true;
            m_lastX = x();
            return;
        }
        const double moved = std::abs(x() - m_lastX);
        m_lastX = x();
        if (moved == 0)
            return;
        // Distance over radius gives radians: at scale 1, 48 pixels turn a wheel by about 57.3
        // degrees.
        const double degrees = moved / (kWheelRadius * scale) * 180 / M_PI;
        for (auto& w : m_wheels)
            if (w)
                w->setRotation(std::fmod(w->rotation() + degrees, 360));
    });
}

}  // namespace sudrovan
