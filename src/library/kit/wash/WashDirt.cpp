/*
 * Makes the dirt that lies over a vehicle's side view, one frame per vehicle. A vehicle is built
 * just to measure its outline, wheels and windows; mud and dust are then drawn to those bounds and
 * masked by the same parts of the art. The measured vehicle is not part of the result, which holds
 * the dirt layers alone.
 */
#include "library/kit/wash/WashDirt.h"

#include <string>

#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "library/kit/wash/Mud.h"
#include "runtime/display/Shape.h"

namespace sudrovan {

namespace {

// A layer of `drawing` that shows only where the vehicle's part `mask` is painted.
std::shared_ptr<rt::Container> cutTo(rt::ArtFiles& art, const std::string& file, const char* mask,
                                     std::shared_ptr<rt::Shape> drawing) {
    // The mask is a fresh copy of the part, added to the same layer so that it shares the
    // drawing's coordinates. Without that part the drawing is left uncut.
    auto layer = std::make_shared<rt::Container>();
    layer->addChild(drawing);
    if (const rt::ArtNode* node = art.part(file, mask)) {
        auto cut = rt::buildDisplay(*node);
        layer->addChild(cut);
        drawing->setMask(cut);
    }
    return layer;
}

// Splashes thrown up by the wheels: a fan of drops over each wheel arch.
void wheelSpray(rt::Graphics& g, rt::Point hub, double radius) {
    g.beginFill(0x6B4B2C, 0.85);
    for (int i = 0; i < 7; ++i) {
        // The angles run from 1.1 to 1.9 pi, and since y grows downwards this is the arc above the
        // hub, with drop 3 straight up. Distances cycle through 1.25, 1.37 and 1.49 radii and drop
        // sizes through 7, 13 and 10, which breaks up the even spacing.
        const double a = M_PI * (1.1 + 0.8 * i / 6.0);
        const double d = radius * (1.25 + 0.12 * (i % 3));
        const double r = 7 + 3 * ((i * 5) % 3);
        g.drawEllipse(hub.x + d * std::cos(a) - r, hub.y + d * std::sin(a) - r * 0.8, 2 * r,
                      1.6 * r);
    }
    g.endFill();
}

std::shared_ptr<rt::DisplayObject> dirtOf(rt::ArtFiles& art, int petNo) {
    auto vehicle = buildVehicle(art, petNo);
    vehicle->setPosition(0, 0);
    auto dirt = std::make_shared<rt::Container>();
    dirt->setName("dirt");
    dirt->setMouseEnabled(false);
    dirt->setMouseChildren(false);
    const std::string file(vehicleInfo(petNo).file);
    const auto outline = vehicle->findDescendant("outline");
    // Without an outline, as when the vehicle's art is missing, there is nothing to measure or cut
    // to, so the layer stays empty.
    if (!outline)
        return dirt;
    // Measured in the vehicle's own coordinates, the space in which the dirt is drawn.
    const rt::Rect body = outline->getBounds(vehicle.get());
    // Mud climbs from the sills: thick low down, a few splashes higher up.
    auto mud = std::make_shared<rt::Shape>();
    // The lowest 42 percent of the body. For a body 200 high with its top at 0 this starts at 116,
    // and the film below starts at 90.8 so that it has room to fade in.
    const rt::Rect low{body.x, body.y + body.height * 0.58, body.width, body.height * 0.42};
    // The film of dried mud fades out upwards rather than ending on a line.
    rt::Gradient film;
    film.x1 = film.x2 = 0;
    film.y1 = low.y - low.height * 0.3;
    film.y2 = low.bottom();
    film.stops = {{0, rt::Color{0x8C6F4E, 0}},
                  {0.55, rt::Color{0x8C6F4E, 0.35}},
                  {1, rt::Color{0x7A5A36, 0.6}}};
    mud->graphics().beginGradientFill(film);
    mud->graphics().drawRect(low.x, film.y1, low.width, low.bottom() - film.y1);
    mud->graphics().endFill();
    // The flat film is switched off because the gradient above takes its place. Splashes may reach
    // past the rectangle; the outline mask trims what leaves the body.
    drawMud(mud->graphics(), low, 40503u * static_cast<uint32_t>(petNo),
            {.filmAlpha = 0, .splashes = 15, .smallest = 12, .spread = 18});
    // Overlaps the low band, covering 30 to 70 percent of the height against 58 and down, so the
    // mud thins out without a visible step. Its own seed multiplier gives it a different pattern.
    const rt::Rect mid{body.x, body.y + body.height * 0.3, body.width, body.height * 0.4};
    drawMud(mud->graphics(), mid, 7919u * static_cast<uint32_t>(petNo),
            {.filmAlpha = 0, .splashes = 6, .smallest = 8, .spread = 10});
    for (const char* wheel : {"wheelBack", "wheelFront"})
        if (auto w = vehicle->findDescendant(wheel)) {
            // The hub is the middle of the wheel's bounds and half their width its radius; a wheel
            // that is not found gets no spray.
            const rt::Rect wb = w->getBounds(vehicle.get());
            wheelSpray(mud->graphics(), {wb.x + wb.width / 2, wb.y + wb.height / 2}, wb.width / 2);
        }
    dirt->addChild(cutTo(art, file, "outline", mud));
    // A film of dust on the glass, with the odd streak where rain ran down it.
    if (auto windows = vehicle->findDescendant("windows")) {
        const rt::Rect glass = windows->getBounds(vehicle.get());
        auto dust = std::make_shared<rt::Shape>();
        auto& g = dust->graphics();
        g.beginFill(0xB09A78, 0.55);
        g.drawRect(glass.x, glass.y, glass.width, glass.height);
        g.endFill();
        g.beginFill(0x8C7B5E, 0.45);
        for (int i = 0; i < 9; ++i) {
            // Nine streaks centred from 8 to 92 percent of the glass width. Their tops cycle
            // through 15, 22, 29 and 36 percent of the height and each is half the glass high, so
            // the lowest ends at 86 percent.
            const double x = glass.x + glass.width * (0.08 + 0.105 * i);
            g.drawEllipse(x, glass.y + glass.height * (0.15 + 0.07 * (i % 4)), 9,
                          glass.height * 0.5);
        }
        g.endFill();
        // Added after the mud, so the dust lies over any mud that reaches the windows.
        dirt->addChild(cutTo(art, file, "windows", dust));
    }
    return dirt;
}

}  // namespace

void defineWashDirt(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "WashDirt";
    t->totalFrames = kVehicleCount;
    for (int n = 1; n <= kVehicleCount; ++n)
        t->placements.push_back({"dirt", n, n, [&art, n] { return dirtOf(art, n); }, {}});
    library.defineClip(t);
}

}  // namespace sudrovan
