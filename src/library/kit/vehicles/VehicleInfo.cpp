/*
 * Holds the vehicle table, compiled in from VehicleTable.inc, and answers a vehicle number with a
 * reference into it that stays valid for the whole run.
 */
#include "library/kit/vehicles/VehicleInfo.h"

#include <iterator>
#include <string>

#include "runtime/core/Trace.h"

namespace sudrovan {
namespace {

constexpr VehicleInfo kVehicles[] = {
#include "library/kit/vehicles/VehicleTable.inc"
};
// Only the row count is checked. Lookup goes by position, so the rows must stand in petNo order.
static_assert(std::size(kVehicles) == kVehicleCount, "the table lists every vehicle once");

}  // namespace

const VehicleInfo& vehicleInfo(int petNo) {
    if (petNo < 1 || petNo > kVehicleCount) {
        rt::trace("vehicles: no vehicle " + std::to_string(petNo) + ", showing vehicle 1");
        return kVehicles[0];
    }
    return kVehicles[static_cast<size_t>(petNo - 1)];
}

}  // namespace sudrovan
