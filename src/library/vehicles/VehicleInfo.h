#pragma once
// What the game knows about each of the eight vehicles (frame N of every per-vehicle clip is
// vehicle N): its art file, its service and that service's colour, and where it drives at the end.
#include <cstdint>
#include <string_view>

namespace sudrovan {

enum class Service { Police, Fire, Medical };

inline constexpr int kVehicleCount = 8;

struct VehicleInfo {
    int petNo;              // 1..8
    std::string_view file;  // relative to the art folder
    std::string_view name;
    Service service;
    uint32_t serviceColor;  // 0xRRGGBB, the badge rim and other service accents
    int place;              // destination: 1 fire station, 2 hospital, 3 police station
};

// The entry of vehicle `petNo`; a number outside 1..8 is logged and answers vehicle 1.
const VehicleInfo& vehicleInfo(int petNo);

}  // namespace sudrovan
