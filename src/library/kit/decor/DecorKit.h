#pragma once
// The decoration items, drawn to sit on each vehicle: painted decals across the body (category 1,
// layer "LV0"), roof toppers on the siren (category 2, "LV1") and stickers on the front door
// (category 3, "LV2"), plus the pictures their list buttons show. Positions come from each
// vehicle's own parts (VehicleAnchors). Shared by the symbols that place the items.
#include <array>
#include <memory>
#include <optional>

#include "library/kit/decor/VehicleAnchors.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/display/Container.h"

namespace sudrovan {

namespace decor {
inline constexpr const char* BUTTONS = "decor/buttons.svg";
inline constexpr const char* TOPPERS = "decor/toppers.svg";
inline constexpr const char* STICKERS = "decor/stickers.svg";
inline constexpr const char* BACKDROPS = "decor/backdrops.svg";

// Designs of each category; the list's item aN shows design N - 1 (a1 is "none") for decals and
// stickers, and topper N for item aN of the roof toppers.
inline constexpr int DECALS = 13;
inline constexpr int TOPPERS_COUNT = 16;
inline constexpr int STICKER_COUNT = 11;
}  // namespace decor

class DecorKit {
  public:
    explicit DecorKit(rt::ArtFiles& art) : m_art(art) {}

    const VehicleAnchors& anchors(int petNo);

    // In vehicle `petNo`'s own space (origin at its centre), ready to lie over its drawing.
    std::shared_ptr<rt::Container> decal(int petNo, int design);
    std::shared_ptr<rt::Container> topper(int petNo, int topper);
    std::shared_ptr<rt::Container> sticker(int petNo, int sticker);

    // The bare pictures, each round its own origin, for the list's buttons.
    std::shared_ptr<rt::Container> topperArt(int topper);
    std::shared_ptr<rt::Container> stickerArt(int sticker);
    std::shared_ptr<rt::Container> noneMark();
    // What of vehicle `petNo` stays in sight over its paint, in its own space: its emblems
    // (badges, crosses, check band, lockers, handles, lamps) and its siren.
    std::shared_ptr<rt::Container> overPaint(int petNo);
    // The vehicle wearing decal `design` (0: none) under its emblems, centred on its origin.
    std::shared_ptr<rt::Container> decoratedVehicle(int petNo, int design);

    rt::ArtFiles& art() { return m_art; }

  private:
    std::shared_ptr<rt::Container> artPart(const char* file, const char* id);

    rt::ArtFiles& m_art;
    std::array<std::optional<VehicleAnchors>, kVehicleCount> m_anchors;
};

}  // namespace sudrovan
