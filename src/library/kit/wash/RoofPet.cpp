/*
 * Draws a vehicle's roof from above in code and stacks it into a clip with one frame per vehicle.
 * The vehicle table gives size, colours, roof extra and siren, and the shapes are laid out around
 * the origin with the nose to the right. Each frame gets a muddy roof, the same roof clean, a grid
 * of checkpoint boxes and the mitt from the washing art. Roof, mud and grid agree because they
 * take their size from the same table entry, so a change of the roof's extent belongs there.
 */
#include "library/kit/wash/RoofPet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/wash/Mud.h"
#include "library/kit/wash/WashArt.h"
#include "library/kit/wash/WashStage.h"
#include "runtime/display/Shape.h"
#include "webgame/commonLink/component/OverBox.h"

namespace sudrovan {

namespace {

constexpr uint32_t kInk = 0x2B2B3A;
constexpr uint32_t kGlass = 0x9FD9F6;
constexpr int kIdealBoxes = 50;

// Clamps before the lookup, so 0 gives the roof of vehicle 1 and 12 that of vehicle 8.
const VehicleRoof& look(int petNo) {
    return vehicleInfo(std::clamp(petNo, 1, kVehicleCount)).roof;
}

// The two ends share x = 0, so the colour changes from top to bottom only. `top` and `bottom` are
// drawing coordinates and should match the shape being filled.
rt::Gradient vertical(double top, double bottom, uint32_t from, uint32_t to) {
    rt::Gradient g;
    g.kind = rt::GradientKind::Linear;
    g.x1 = 0, g.y1 = top, g.x2 = 0, g.y2 = bottom;
    g.stops = {{0, {from, 1}}, {1, {to, 1}}};
    return g;
}

// The focus sits up and to the left of the centre by 0.3 of the radius, which makes the disc look
// lit from that side.
rt::Gradient radial(double r, uint32_t centre, uint32_t edge) {
    rt::Gradient g;
    g.kind = rt::GradientKind::Radial;
    g.cx = 0, g.cy = 0, g.r = r;
    g.fx = -r * 0.3, g.fy = -r * 0.3;
    g.stops = {{0, {centre, 1}}, {1, {edge, 1}}};
    return g;
}

// Scales each colour channel by `f` and cuts it off at 255, so one channel cannot spill into the
// next. With 1.6, 0x80 becomes 204 and 0xC0, which would be 307, becomes 255; a channel of 0 stays
// 0.
uint32_t shade(uint32_t rgb, double f) {
    auto c = [&](int shift) {
        return static_cast<uint32_t>(std::clamp(((rgb >> shift) & 0xFF) * f, 0.0, 255.0)) << shift;
    };
    return c(16) | c(8) | c(0);
}

// The vehicle's own siren seen from above: its lamps in a row along the vehicle on a steel
// plate, or its one dome, at the side view's width.
void drawSiren(rt::Graphics& g, const VehicleSiren& siren, double roofWidth) {
    // Depth of the bar across the vehicle: a roof 200 wide gives 60, and from about 253 upwards it
    // stays at 76. The dome takes its size from the siren's width alone.
    const double depth = std::min(76.0, roofWidth * 0.3);
    if (siren.kind == SirenKind::Dome) {
        const double r = siren.width * 0.5;
        g.lineStyle(4, kInk);
        g.beginFill(0x8F98A8);
        g.drawCircle(0, 0, r + 8);
        g.lineStyle(3, kInk);
        g.beginGradientFill(radial(r, shade(siren.colours[0], 1.6), siren.colours[0]));
        g.drawCircle(0, 0, r);
        g.endFill();
        g.lineStyle(0);
        g.beginFill(0xFFFFFF, 0.75);
        g.drawEllipse(-r * 0.55, -r * 0.6, r * 0.6, r * 0.36);
        g.endFill();
        return;
    }
    const double w = siren.width, gap = 6;
    // Keeps the division below away from zero and the index within the colours array.
    const int n = std::clamp(siren.lamps, 1, kMaxSirenLamps);
    // The lamps share what is left after 5 px at either end and the gaps. With w = 148 and four
    // lamps that is (148 - 10 - 18) / 4 = 30, so they start at -69, -33, 3 and 39 and the last
    // ends at 69, 5 short of the plate's end.
    const double lw = (w - 10 - gap * (n - 1)) / n;
    g.lineStyle(4, kInk);
    g.beginFill(0x8F98A8);
    g.drawRoundRect(-w / 2, -depth / 2, w, depth, 14);
    for (int i = 0; i < n; ++i) {
        const double x = -w / 2 + 5 + i * (lw + gap);
        // Colours are listed back to front and x grows towards the nose, so the index needs no
        // reversal.
        const uint32_t c = siren.colours[static_cast<size_t>(i)];
        g.lineStyle(3, kInk);
        g.beginGradientFill(vertical(-depth / 2, depth / 2, shade(c, 1.6), c));
        g.drawRoundRect(x, -depth / 2 + 6, lw, depth - 12, 12);
        g.lineStyle(0);
        g.beginFill(0xFFFFFF, 0.7);
        g.drawEllipse(x + 6, -depth / 2 + 10, lw * 0.45, 10);
        g.endFill();
    }
}

}  // namespace

// The body rectangle alone: the mirrors drawn by drawRoof stick out beyond it, so neither the
// mud's film nor the box grid reaches their outer part.
rt::Rect roofArea(int petNo) {
    const VehicleRoof& l = look(petNo);
    return {-l.length / 2, -l.width / 2, l.length, l.width};
}

// Paints from the bottom up, so the order of the blocks decides what covers what. Offsets are
// fixed pixels from the ends and sides; only the stretch between them follows the vehicle's length
// and width.
void drawRoof(rt::Graphics& g, int petNo) {
    const VehicleRoof& l = look(petNo);
    const double L = l.length, W = l.width, hl = L / 2, hw = W / 2;
    // Body with its soft sides, facing right like every vehicle of the game.
    g.lineStyle(5, kInk);
    g.beginGradientFill(vertical(-hw, hw, shade(l.body, 1.05), shade(l.body, 0.8)));
    g.drawRoundRect(-hl, -hw, L, W, 70);
    g.lineStyle(0);
    g.beginFill(l.accent);
    g.drawRoundRect(hl - 120, -hw + 14, 104, W - 28, 40);
    g.drawRoundRect(-hl + 14, -hw + 14, 60, W - 28, 30);
    g.endFill();
    // Windscreen and rear window.
    g.lineStyle(4, kInk);
    g.beginGradientFill(vertical(-hw, hw, 0xE4F8FF, kGlass));
    // The windscreen is wider at its rear edge, towards the roof panel. The second moveTo starts
    // the rear window as a separate outline under the same fill.
    g.moveTo(hl - 170, -hw + 24);
    g.lineTo(hl - 130, -hw + 40);
    g.lineTo(hl - 130, hw - 40);
    g.lineTo(hl - 170, hw - 24);
    g.closePath();
    g.moveTo(-hl + 80, -hw + 34);
    g.lineTo(-hl + 108, -hw + 28);
    g.lineTo(-hl + 108, hw - 28);
    g.lineTo(-hl + 80, hw - 34);
    g.closePath();
    // The roof panel.
    g.lineStyle(4, kInk);
    g.beginGradientFill(vertical(-hw, hw, shade(l.body, 1.12), shade(l.body, 0.9)));
    // The panel keeps 10 px from the glass at both ends: the rear window stops at -hl + 108 and
    // the windscreen starts at hl - 170. The length L - 298 puts its front edge at hl - 180, the
    // same value as panelR below, so these numbers must change together.
    g.drawRoundRect(-hl + 118, -hw + 22, L - 298, W - 44, 36);
    g.endFill();
    const double panelL = -hl + 118, panelR = hl - 180;
    switch (l.extra) {
        case RoofExtra::Stripe:
            g.lineStyle(0);
            g.beginFill(l.accent);
            g.drawRect(panelL + 10, -18, panelR - panelL - 20, 36);
            g.endFill();
            break;
        case RoofExtra::Rack:
            g.lineStyle(6, 0x4F5666);
            // Five bars make four equal steps between 40 px inside either end of the panel. For L
            // = 500 the panel runs from -132 to 70, so the bars go from -92 to 30 in steps of
            // 30.5.
            for (int i = 0; i < 5; ++i) {
                g.moveTo(panelL + 40 + i * (panelR - panelL - 80) / 4, -hw + 40);
                g.lineTo(panelL + 40 + i * (panelR - panelL - 80) / 4, hw - 40);
            }
            g.lineStyle(0);
            break;
        case RoofExtra::Ladder:
            g.lineStyle(7, 0xB4BDCB);
            // The rails run 40 px past the panel's front edge, so the ladder reaches over the
            // windscreen.
            g.moveTo(panelL + 10, -40);
            g.lineTo(panelR + 40, -40);
            g.moveTo(panelL + 10, 40);
            g.lineTo(panelR + 40, 40);
            g.lineStyle(5, 0xB4BDCB);
            // Rungs come every 34 px and stop before the rails' end, so a longer roof gets more
            // rungs and not wider gaps.
            for (double x = panelL + 30; x < panelR + 40; x += 34) {
                g.moveTo(x, -40);
                g.lineTo(x, 40);
            }
            g.lineStyle(0);
            break;
        case RoofExtra::Lockers:
            g.lineStyle(3, kInk);
            g.beginFill(l.accent);
            g.drawRoundRect(panelL + 20, -hw + 34, 120, 60, 10);
            // Mirrors the locker above: hw - 94 plus its height of 60 leaves the same 34 px to the
            // side.
            g.drawRoundRect(panelL + 20, hw - 94, 120, 60, 10);
            g.endFill();
            g.lineStyle(0);
            break;
        case RoofExtra::Cross:
            g.lineStyle(4, kInk);
            g.beginFill(l.accent);
            // Walks round the cross's outline, centred on panelL + 100: 80 px across both ways
            // with arms 28 px thick. It is one outline and not two crossed bars, so no ink line
            // cuts through the middle.
            g.moveTo(panelL + 60, -14);
            for (auto [x, y] : std::initializer_list<std::pair<double, double>>{{panelL + 86, -14},
                                                                                {panelL + 86, -40},
                                                                                {panelL + 114, -40},
                                                                                {panelL + 114, -14},
                                                                                {panelL + 140, -14},
                                                                                {panelL + 140, 14},
                                                                                {panelL + 114, 14},
                                                                                {panelL + 114, 40},
                                                                                {panelL + 86, 40},
                                                                                {panelL + 86, 14},
                                                                                {panelL + 60, 14}})
                g.lineTo(x, y);
            g.closePath();
            g.endFill();
            g.lineStyle(0);
            break;
        case RoofExtra::None:
            break;
    }
    // Comes after the extras, so a stripe or ladder passes beneath the siren. Both kinds of siren
    // leave the line style off, and the highlight below relies on that to stay without an outline.
    drawSiren(g, vehicleInfo(petNo).siren, W);
    // One highlight, and the mirrors.
    g.beginFill(0xFFFFFF, 0.6);
    g.drawEllipse(-hl + 130, -hw + 30, 140, 16);
    g.endFill();
    g.lineStyle(4, kInk);
    g.beginFill(shade(l.body, 0.85));
    g.drawEllipse(hl - 160, -hw - 14, 30, 18);
    g.drawEllipse(hl - 160, hw - 4, 30, 18);
    g.endFill();
}

// The multiplier is odd and the product wraps at 32 bits, so different vehicles get different
// seeds while each vehicle's mud stays the same whenever it is drawn.
void drawDirt(rt::Graphics& g, int petNo) {
    drawMud(g, roofArea(petNo), 2654435761u * static_cast<uint32_t>(petNo));
}

void defineRoofPet(rt::SymbolLibrary& library, rt::ArtFiles& art) {
    auto t = std::make_shared<rt::Timeline>();
    t->symbolName = "RoofPet";
    t->totalFrames = kVehicleCount;
    for (int n = 1; n <= kVehicleCount; ++n) {
        t->placements.push_back({"dirty",
                                 n,
                                 n,
                                 [n]() -> std::shared_ptr<rt::DisplayObject> {
                                     // Roof and mud are separate shapes, with the mud added second
                                     // so that it lies over the roof.
                                     auto dirty = std::make_shared<rt::Container>();
                                     auto roof = std::make_shared<rt::Shape>();
                                     drawRoof(roof->graphics(), n);
                                     auto dirt = std::make_shared<rt::Shape>();
                                     drawDirt(dirt->graphics(), n);
                                     dirty->addChild(roof);
                                     dirty->addChild(dirt);
                                     return dirty;
                                 },
                                 {}});
        t->placements.push_back({"topCar",
                                 n,
                                 n,
                                 [n]() -> std::shared_ptr<rt::DisplayObject> {
                                     // Drawn with the same call and number as the dirty roof, so
                                     // the two pictures coincide exactly.
                                     auto clean = std::make_shared<rt::Container>();
                                     drawRoof(clean->graphics(), n);
                                     return clean;
                                 },
                                 {}});
        t->placements.push_back(
            {"box",
             n,
             n,
             [n]() -> std::shared_ptr<rt::DisplayObject> {
                 auto layer = std::make_shared<rt::Container>();
                 const rt::Rect a = roofArea(n);
                 // Side of a square cell that would split the roof into about kIdealBoxes.
                 // Rounding to whole columns and rows and then stretching the cells covers the
                 // roof without gaps, so the count varies: 500 by 200 gives a side of 44.7, hence
                 // 11 columns by 4 rows, 44 boxes of about 45.5 by 50.
                 const double cell = std::sqrt(a.width * a.height / kIdealBoxes);
                 const int cols = std::max(1, int(std::lround(a.width / cell)));
                 const int rows = std::max(1, int(std::lround(a.height / cell)));
                 const double w = a.width / cols, h = a.height / rows;
                 for (int r = 0; r < rows; ++r)
                     for (int c = 0; c < cols; ++c) {
                         auto box = std::make_shared<OverBox>();
                         // Numbered row by row without gaps: with 11 columns, the second row
                         // starts at o11.
                         box->setName("o" + std::to_string(r * cols + c));
                         box->graphics().beginFill(0x000000);
                         box->graphics().drawRect(-w / 2, -h / 2, w, h);
                         box->graphics().endFill();
                         box->setPosition(a.x + (c + 0.5) * w, a.y + (r + 0.5) * h);
                         layer->addChild(box);
                     }
                 return layer;
             },
             {}});
        t->placements.push_back({"hands",
                                 n,
                                 n,
                                 [&art] {
                                     auto hands = washArt::part(art, "hands")();
                                     // Both points are in the same coordinates, so their
                                     // difference is the start point as seen from a picture placed
                                     // at PET_X, PET_Y.
                                     hands->setPosition(washStage::START_X - washStage::PET_X,
                                                        washStage::START_Y - washStage::PET_Y);
                                     // Resting on its start button, it lets the press through.
                                     if (auto c = std::dynamic_pointer_cast<rt::Container>(hands)) {
                                         c->setMouseEnabled(false);
                                         c->setMouseChildren(false);
                                     }
                                     return hands;
                                 },
                                 {}});
    }
    library.defineClip(t);
}

}  // namespace sudrovan
