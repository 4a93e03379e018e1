#pragma once
// The vehicle symbols every later screen shows: "Vehicle" (frame N is vehicle N, its parts named
// outline, body, windows, roof, siren, wheelBack, wheelFront) and "VehicleThumb" (frame N is a
// round badge in the service colour with vehicle N inside, for the chooser strip).
#include <memory>

#include "runtime/art/ArtBuilder.h"
#include "runtime/display/Container.h"
#include "runtime/timeline/SymbolLibrary.h"

namespace sudrovan {

// Radius of a thumbnail badge, rim included, around the badge's origin.
inline constexpr double kThumbRadius = 75;

// Vehicle `petNo`'s "vehicle" part as a fresh subtree, placed where the art places it (its origin
// is the vehicle's centre). Missing art is logged and gives an empty container of the same name.
std::shared_ptr<rt::Container> buildVehicle(rt::ArtFiles& art, int petNo);

// One chooser badge: white disc with a rim in the service colour and the vehicle fitted inside,
// centred on the origin. Children "badge" and "vehicle".
std::shared_ptr<rt::Container> buildVehicleThumb(rt::ArtFiles& art, int petNo);

// Defines "Vehicle" and "VehicleThumb". `art` must outlive the library's instances.
void defineVehicleSymbols(rt::SymbolLibrary& library, rt::ArtFiles& art);

}  // namespace sudrovan
