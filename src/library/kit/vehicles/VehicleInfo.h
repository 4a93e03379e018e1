#pragma once
// What the game knows about each of the eight vehicles (frame N of every per-vehicle clip is
// vehicle N): its art file, its service and that service's colour, where it drives at the end,
// how its roof is drawn from above and the lamps of its siren. The values come from the vehicle
// table assets/art/vehicles/vehicles.json, which the art generator reads too.
#include <array>
#include <cstdint>
#include <string_view>

namespace sudrovan {

enum class Service { Police, Fire, Medical };

inline constexpr int kVehicleCount = 8;

// What stands on the roof besides the light bar.
enum class RoofExtra { None, Stripe, Rack, Ladder, Lockers, Cross };

struct VehicleRoof {
    double length, width;   // px at scale 1, nose to tail and side to side
    uint32_t body, accent;  // 0xRRGGBB
    RoofExtra extra;
};

// The light on the roof, as the side view draws it: a bar of lamps in a row, or one dome.
enum class SirenKind { Bar, Dome };
inline constexpr int kMaxSirenLamps = 4;

struct VehicleSiren {
    SirenKind kind;
    double width;                                  // px at scale 1, along the vehicle
    int lamps;                                     // 1..kMaxSirenLamps
    std::array<uint32_t, kMaxSirenLamps> colours;  // 0xRRGGBB, back to front
};

struct VehicleInfo {
    int petNo;              // 1..8
    std::string_view file;  // relative to the art folder
    std::string_view name;
    Service service;
    uint32_t serviceColor;  // 0xRRGGBB, the badge rim and other service accents
    int place;              // destination: 1 fire station, 2 hospital, 3 police station
    uint32_t bodyColor;     // 0xRRGGBB, the body's flat colour (the drawing's outline fill)
    VehicleRoof roof;
    VehicleSiren siren;
};

// The entry of vehicle `petNo`; a number outside 1..8 is logged and answers vehicle 1.
const VehicleInfo& vehicleInfo(int petNo);

}  // namespace sudrovan
