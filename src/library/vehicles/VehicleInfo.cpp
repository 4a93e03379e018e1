/*
 * Keeps the fixed table of vehicles and answers lookups by vehicle number with a reference into
 * it.
 */
#include "library/vehicles/VehicleInfo.h"

#include <array>
#include <string>

#include "runtime/core/Trace.h"

namespace sudrovan {
namespace {

constexpr uint32_t kPoliceBlue = 0x2F7BEA;
constexpr uint32_t kFireRed = 0xE8402F;
constexpr uint32_t kMedicalGreen = 0x2DBE6C;

// The lookup goes by position and not by the petNo field, so row order must follow the numbers:
// vehicle 4 is read from index 3, the fire engine.
constexpr std::array<VehicleInfo, kVehicleCount> kVehicles{{
    {1, "vehicles/vehicle1.svg", "police car", Service::Police, kPoliceBlue, 3},
    {2, "vehicles/vehicle2.svg", "police van", Service::Police, kPoliceBlue, 3},
    {3, "vehicles/vehicle3.svg", "police jeep", Service::Police, kPoliceBlue, 3},
    {4, "vehicles/vehicle4.svg", "fire engine", Service::Fire, kFireRed, 1},
    {5, "vehicles/vehicle5.svg", "fire chief's car", Service::Fire, kFireRed, 1},
    {6, "vehicles/vehicle6.svg", "fire rescue truck", Service::Fire, kFireRed, 1},
    {7, "vehicles/vehicle7.svg", "ambulance", Service::Medical, kMedicalGreen, 2},
    {8, "vehicles/vehicle8.svg", "doctor's SUV", Service::Medical, kMedicalGreen, 2},
}};

}  // namespace

const VehicleInfo& vehicleInfo(int petNo) {
    if (petNo < 1 || petNo > kVehicleCount) {
        rt::trace("vehicles: no vehicle " + std::to_string(petNo) + ", showing vehicle 1");
        // Returning a real row means callers get a usable entry without checking, and the
        // reference stays valid for the whole run.
        return kVehicles[0];
    }
    return kVehicles[static_cast<size_t>(petNo - 1)];
}

}  // namespace sudrovan
