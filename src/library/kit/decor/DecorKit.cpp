/*
 * Makes decals, toppers and stickers that fit a given vehicle. A vehicle is measured once, and the
 * stored anchors then tell where each decoration goes. A decal is painted as a pattern, or as a
 * row of sticker motifs, on a band across the body; the vehicle's silhouette masks it, and the ink
 * edge and the windows are laid back on top. Since the silhouette does the trimming, the patterns
 * may run past the ends of the band. A decorated vehicle is stacked as body, decal, then emblems
 * and siren.
 */
#include "library/kit/decor/DecorKit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "library/kit/vehicles/VehicleSymbols.h"
#include "runtime/display/Shape.h"

namespace sudrovan {

namespace {

constexpr uint32_t kInk = 0x2B2B3A;

// The position in the table is the topper number less 1, so reordering the names changes what a
// number shows. A count raised without a new name would leave a null id at the end.
constexpr const char* kTopperIds[decor::TOPPERS_COUNT] = {
    "crown",        "antlers", "starLight", "balloons",  "flagBlue", "flagChecker",
    "partyHat",     "bow",     "duck",      "bunnyEars", "pinwheel", "trophy",
    "heartBalloon", "rainbow", "sunflower", "cone"};

constexpr const char* kStickerIds[decor::STICKER_COUNT] = {
    "stickerStar", "stickerHeart", "stickerFlame",    "stickerRainbow",
    "stickerDots", "stickerSmile", "stickerBolt",     "stickerFlower",
    "stickerPaw",  "stickerSun",   "stickerButterfly"};

// The size stickers and motifs are drawn at in their art.
constexpr double kStickerArtSize = 92;

// The part of the body a pattern covers. Y grows downwards, so top is the smaller value.
struct Band {
    double x0, x1, top, bottom;
    double width() const { return x1 - x0; }
    double height() const { return bottom - top; }
    double middle() const { return (top + bottom) / 2; }
};

// Both x values are equal, so the colour changes only along y. Callers pass the same y range that
// they fill, or the blend would not span the shape.
rt::Gradient vertical(uint32_t top, uint32_t bottom, double y0, double y1) {
    rt::Gradient g;
    g.x1 = 0;
    g.x2 = 0;
    g.y1 = y0;
    g.y2 = y1;
    g.stops = {{0, {top, 1}}, {1, {bottom, 1}}};
    return g;
}

void stripe(rt::Graphics& g, const Band& b, double y0, double y1, uint32_t top, uint32_t bottom) {
    g.lineStyle(4, kInk);
    g.beginGradientFill(vertical(top, bottom, y0, y1));
    // The extra 20 pixels at each end push the upright ink lines off the body, where the mask
    // hides them.
    g.drawRect(b.x0 - 20, y0, b.width() + 40, y1 - y0);
    g.endFill();
}

// Hot-rod flames: rounded licks that stream back from the nose, a yellow core in each.
void flames(rt::Graphics& g, const Band& b) {
    const double lengths[3] = {0.3, 0.42, 0.26};
    const double step = b.height() / 3;
    // All the orange licks are drawn before any yellow core, so a neighbouring lick cannot cover a
    // core.
    for (int pass = 0; pass < 2; ++pass) {
        g.lineStyle(pass == 0 ? 4 : 0, kInk);
        if (pass == 0)
            g.beginGradientFill(vertical(0xFFB03A, 0xE8481C, b.top, b.bottom));
        else
            g.beginFill(0xFFE36B);
        for (int i = 0; i < 3; ++i) {
            // The outer licks fill the band from edge to edge; the cores sit on the same lines.
            const double outer = step * 0.95;
            // With a band 90 high, outer is 28.5 and the centres lie 28.5, 45 and 61.5 below its
            // top.
            const double y = b.top + outer + i * (b.height() - 2 * outer) / 2;
            const double length = b.width() * lengths[i] * (pass ? 0.6 : 1.0);
            const double half = pass ? step * 0.45 : outer;
            // Lengths are measured back from the right end, so the tip is the leftmost point.
            const double tip = b.x1 - length;
            g.moveTo(b.x1 + 20, y - half);
            g.cubicCurveTo(b.x1 - length * 0.55, y - half, tip + half * 0.2, y - half * 0.9, tip,
                           y - half * 0.05);
            g.cubicCurveTo(tip + half * 0.4, y + half * 0.7, b.x1 - length * 0.6, y + half,
                           b.x1 + 20, y + half);
            g.closePath();
        }
        g.endFill();
    }
}

void zigzag(rt::Graphics& g, const Band& b) {
    // In a band 100 high the upper edge swings between 36 above and 4 below the middle.
    const double amp = b.height() * 0.2, half = b.height() * 0.16, tooth = 46;
    g.lineStyle(4, kInk);
    g.beginGradientFill(vertical(0xFFF06A, 0xFFB800, b.top, b.bottom));
    bool up = true;
    g.moveTo(b.x0 - 20, b.middle() - half);
    for (double x = b.x0; x <= b.x1 + tooth; x += tooth, up = !up)
        g.lineTo(x, b.middle() - half + (up ? -amp : amp));
    g.lineTo(b.x1 + 40, b.middle() + half);
    // The lower edge is walked from right to left, so both edges form one closed path that can be
    // filled.
    up = true;
    for (double x = b.x1 + tooth; x >= b.x0 - tooth; x -= tooth, up = !up)
        g.lineTo(x, b.middle() + half + (up ? -amp : amp));
    g.closePath();
    g.endFill();
}

void dots(rt::Graphics& g, const Band& b) {
    const double r = b.height() * 0.15;
    g.lineStyle(3.5, kInk);
    int row = 0;
    // Steps of 0.44 from 0.28 always give two rows, at 0.28 and 0.72 of the height, as the next
    // would fall at 1.16. The second row is shifted by 1.5 r, half the spacing of 3 r, so its dots
    // sit between those of the first.
    for (double y = b.top + b.height() * 0.28; y < b.bottom; y += b.height() * 0.44, ++row) {
        g.beginFill(row % 2 ? 0xFFFFFF : 0xFF6FB5);
        for (double x = b.x0 + r + (row % 2) * r * 1.5; x < b.x1; x += r * 3)
            g.drawCircle(x, y, r);
        g.endFill();
    }
}

void checker(rt::Graphics& g, const Band& b) {
    // Squares are at most 30 wide: a band 60 high gives 20, one 120 high gives 30.
    const double s = std::min(30.0, b.height() / 3);
    const double y0 = b.middle() - s;
    g.lineStyle(0);
    g.beginFill(0xFFFFFF);
    g.drawRect(b.x0 - 20, y0, b.width() + 40, 2 * s);
    g.endFill();
    g.beginFill(kInk);
    int i = 0;
    // Only the dark squares are drawn, over the white strip: even columns take the lower row, odd
    // ones the upper.
    for (double x = b.x0 - 20; x < b.x1 + 20; x += s, ++i) {
        g.drawRect(x, i % 2 ? y0 : y0 + s, s, s);
    }
    g.endFill();
    g.lineStyle(4, kInk);
    // These are open strokes made after the fill has ended, so the board gets lines along its top
    // and bottom but none at its ends.
    g.moveTo(b.x0 - 20, y0);
    g.lineTo(b.x1 + 20, y0);
    g.moveTo(b.x0 - 20, y0 + 2 * s);
    g.lineTo(b.x1 + 20, y0 + 2 * s);
}

void waves(rt::Graphics& g, const Band& b) {
    const uint32_t colours[2][2] = {{0x7FE0FF, 0x2E8FE0}, {0xFFFFFF, 0xBDEBFF}};
    for (int w = 0; w < 2; ++w) {
        // In a band 100 high, leaving out the ripple, the blue wave covers 14 above to 30 below
        // the middle and the pale one 22 to 2 above. They overlap, and the pale one, drawn second,
        // lies on top.
        const double mid = b.middle() + (w ? -b.height() * 0.12 : b.height() * 0.08);
        const double half = b.height() * (w ? 0.1 : 0.22), amp = b.height() * 0.12, len = 90;
        g.lineStyle(4, kInk);
        g.beginGradientFill(vertical(colours[w][0], colours[w][1], mid - half, mid + half));
        g.moveTo(b.x0 - 30, mid - half);
        // Each curve is one full ripple that starts and ends at the same height, with control
        // points above and then below, so neighbours join smoothly.
        for (double x = b.x0 - 30; x < b.x1 + 30; x += len)
            g.cubicCurveTo(x + len / 3, mid - half - amp, x + 2 * len / 3, mid - half + amp,
                           x + len, mid - half);
        g.lineTo(b.x1 + 60, mid + half);
        // This edge runs right to left, so the signs are swapped to keep the ripple's shape the
        // same when read from left to right.
        for (double x = b.x1 + 60; x > b.x0 - 30; x -= len)
            g.cubicCurveTo(x - len / 3, mid + half + amp, x - 2 * len / 3, mid + half - amp,
                           x - len, mid + half);
        g.closePath();
        g.endFill();
    }
}

void rainbow(rt::Graphics& g, const Band& b) {
    const uint32_t colours[] = {0xFF6B52, 0xFFC928, 0x6BE59A, 0x5AA8FF, 0xA77BFF};
    // Five bars centred on the middle: a band 60 high gives bars of 10, and from 84 up they stay
    // at 14.
    const double h = std::min(14.0, b.height() / 6), y0 = b.middle() - 2.5 * h;
    g.lineStyle(0);
    for (int i = 0; i < 5; ++i) {
        g.beginFill(colours[i]);
        g.drawRect(b.x0 - 20, y0 + i * h, b.width() + 40, h);
        g.endFill();
    }
    g.lineStyle(4, kInk);
    g.moveTo(b.x0 - 20, y0);
    g.lineTo(b.x1 + 20, y0);
    g.moveTo(b.x0 - 20, y0 + 5 * h);
    g.lineTo(b.x1 + 20, y0 + 5 * h);
}

// Tiger stripes: dark strokes reaching in from the top and the bottom edge, bent and tapering.
void tiger(rt::Graphics& g, const Band& b) {
    g.lineStyle(0);
    g.beginFill(kInk, 0.88);
    bool fromTop = true;
    for (double x = b.x0 + 30; x < b.x1; x += 58, fromTop = !fromTop) {
        // The sign turns one set of curves into strokes from either edge. In a band 100 high,
        // reach is 72 from 8 outside the edge, so each tip ends 64 inside, past the middle, and
        // the strokes interlock.
        const double dir = fromTop ? 1 : -1;
        const double edge = fromTop ? b.top - 8 : b.bottom + 8;
        const double reach = b.height() * 0.72 * dir;
        g.moveTo(x - 20, edge);
        g.curveTo(x - 8, edge + reach * 0.6, x + 26, edge + reach);
        g.curveTo(x + 4, edge + reach * 0.45, x + 16, edge);
        g.closePath();
    }
    g.endFill();
}

void camo(rt::Graphics& g, const Band& b) {
    const uint32_t colours[] = {0x6E8B3D, 0x9BB86A, 0x4E6B2E};
    g.lineStyle(3, kInk);
    int i = 0;
    for (double x = b.x0; x < b.x1 + 40; x += 46, ++i) {
        g.beginFill(colours[i % 3]);
        // The term (i * 5) % 3 runs 0, 2, 1, so the centres cycle through 0.3, 0.7 and 0.5 of the
        // height and neighbouring patches do not line up.
        const double y = b.top + b.height() * (0.3 + 0.4 * ((i * 5) % 3) / 2.0);
        g.drawEllipse(x - 30, y - b.height() * 0.24, 60 + (i % 2) * 16, b.height() * 0.48);
        g.endFill();
    }
}

// A plain copy of the silhouette's ink edge, laid over a decal so the outline stays bold.
std::shared_ptr<rt::Shape> edgeOf(const rt::DisplayObject* outline) {
    auto edge = std::make_shared<rt::Shape>();
    if (!outline)
        return edge;
    // The outline may be a shape itself or a container whose first child is one; otherwise the
    // edge stays empty.
    const rt::Shape* shape = dynamic_cast<const rt::Shape*>(outline);
    if (!shape)
        if (auto c = dynamic_cast<const rt::Container*>(outline); c && c->numChildren() > 0)
            shape = dynamic_cast<const rt::Shape*>(c->getChildAt(0).get());
    if (!shape)
        return edge;
    // The drawing is copied before its fills are removed, because the outline itself serves as the
    // decal's mask and must keep them.
    auto data = std::make_shared<rt::GraphicsData>(*shape->graphics().data());
    for (auto& item : data->items)
        item.fill.reset();
    edge->graphics().setData(std::move(data));
    return edge;
}

}  // namespace

// Missing art gives an empty container, so callers can place the result without a null check.
std::shared_ptr<rt::Container> DecorKit::artPart(const char* file, const char* id) {
    auto piece = std::make_shared<rt::Container>();
    if (const rt::ArtNode* node = m_art.part(file, id))
        rt::buildChildrenInto(*piece, *node);
    piece->setMouseEnabled(false);
    return piece;
}

// Measures a newly built vehicle on the first request and keeps the result. The slots live in a
// fixed array and are not refilled, so the reference holds as long as the kit does.
const VehicleAnchors& DecorKit::anchors(int petNo) {
    const int n = vehicleInfo(petNo).petNo;
    auto& slot = m_anchors[static_cast<size_t>(n - 1)];
    if (!slot) {
        auto vehicle = buildVehicle(m_art, n);
        vehicle->setPosition(0, 0);
        slot = vehicleAnchors(*vehicle);
    }
    return *slot;
}

std::shared_ptr<rt::Container> DecorKit::decal(int petNo, int design) {
    const VehicleAnchors& a = anchors(petNo);
    const Band band{a.outline.x, a.outline.right(), a.bandTop, a.bandBottom};
    auto decal = std::make_shared<rt::Container>();
    decal->setMouseEnabled(false);
    auto paint = std::make_shared<rt::Container>();
    paint->setName("paint");
    auto& g = paint->graphics();
    auto motifs = [&](const char* id) {
        const double size = band.height() * 0.82;
        const double stepX = size * 1.25;
        // A band 400 by 100 gives size 82 and step 102.5, so 3 motifs, centred at 97.5, 200 and
        // 302.5 from its left end. A band too short for one step still gets one motif in its
        // middle.
        const int count = std::max(1, int(band.width() / stepX));
        const double start = band.x0 + (band.width() - (count - 1) * stepX) / 2;
        for (int i = 0; i < count; ++i) {
            auto m = artPart(decor::STICKERS, id);
            m->setScale(size / kStickerArtSize);
            m->setRotation((i % 2 ? 12 : -12));
            m->setPosition(start + i * stepX, band.middle());
            paint->addChild(m);
        }
    };
    switch (design) {
        case 1:
            flames(g, band);
            break;
        case 2:
            stripe(g, band, band.top + band.height() * 0.14, band.top + band.height() * 0.38,
                   0xFFF06A, 0xFFB800);
            stripe(g, band, band.top + band.height() * 0.56, band.top + band.height() * 0.8,
                   0xFFF06A, 0xFFB800);
            break;
        case 3:
            zigzag(g, band);
            break;
        case 4:
            motifs("stickerStar");
            break;
        case 5:
            motifs("stickerHeart");
            break;
        case 6:
            dots(g, band);
            break;
        case 7:
            checker(g, band);
            break;
        case 8:
            waves(g, band);
            break;
        case 9:
            rainbow(g, band);
            break;
        case 10:
            tiger(g, band);
            break;
        case 11:
            motifs("stickerFlower");
            break;
        case 12:
            camo(g, band);
            break;
        // Design 13 lands here, and so does any number without a case, 0 included.
        default:
            motifs("stickerPaw");
            break;
    }
    decal->addChild(paint);
    // The silhouette keeps the paint on the body; its edge is drawn again on top.
    auto vehicle = buildVehicle(m_art, petNo);
    // This second vehicle exists only to give up its outline and windows, so the vehicle under the
    // decal keeps its own.
    vehicle->setPosition(0, 0);
    auto outline = vehicle->getChildByName("outline");
    if (outline) {
        vehicle->removeChild(*outline);
        outline->setName("shapeMask");
        decal->addChild(outline);
        paint->setMask(outline);
        auto edge = edgeOf(outline.get());
        // The copied edge holds only the drawing, so the outline's position has to be passed on
        // too.
        edge->setPosition(outline->x(), outline->y());
        decal->addChild(edge);
    }
    // Paint goes on the body, not on the glass: the windows are drawn again over it.
    if (auto windows = vehicle->getChildByName("windows")) {
        vehicle->removeChild(*windows);
        decal->addChild(windows);
    }
    return decal;
}

std::shared_ptr<rt::Container> DecorKit::topper(int petNo, int topper) {
    const VehicleAnchors& a = anchors(petNo);
    auto holder = std::make_shared<rt::Container>();
    holder->setMouseEnabled(false);
    auto art = topperArt(topper);
    // The 4 pixels lower the topper a little into the siren or roof, so no gap shows.
    art->setPosition(a.roofTop.x, a.roofTop.y + 4);
    holder->addChild(art);
    return holder;
}

std::shared_ptr<rt::Container> DecorKit::sticker(int petNo, int sticker) {
    const VehicleAnchors& a = anchors(petNo);
    auto holder = std::make_shared<rt::Container>();
    holder->setMouseEnabled(false);
    auto art = stickerArt(sticker);
    // A door size of 80 gives 72 / 92, about 0.78. Sizes below about 61 stay at 0.6 and those
    // above about 102 at 1.
    art->setScale(std::clamp(a.doorSize * 0.9 / kStickerArtSize, 0.6, 1.0));
    art->setRotation(-8);
    art->setPosition(a.door.x, a.door.y);
    holder->addChild(art);
    return holder;
}

std::shared_ptr<rt::Container> DecorKit::topperArt(int topper) {
    // Numbers out of range take the nearest end: 0 gives the crown, 20 the cone.
    const int i = std::clamp(topper, 1, decor::TOPPERS_COUNT) - 1;
    return artPart(decor::TOPPERS, kTopperIds[i]);
}

std::shared_ptr<rt::Container> DecorKit::stickerArt(int sticker) {
    const int i = std::clamp(sticker, 1, decor::STICKER_COUNT) - 1;
    return artPart(decor::STICKERS, kStickerIds[i]);
}

std::shared_ptr<rt::Container> DecorKit::noneMark() {
    return artPart(decor::STICKERS, "noneMark");
}

std::shared_ptr<rt::Container> DecorKit::overPaint(int petNo) {
    auto over = std::make_shared<rt::Container>();
    over->setMouseEnabled(false);
    over->setMouseChildren(false);
    // Only the children of this vehicle are used, and their places are relative to it, so its own
    // position need not be reset.
    auto vehicle = buildVehicle(m_art, petNo);
    for (const char* part : {"emblems", "siren"})
        if (auto p = vehicle->getChildByName(part))
            over->addChild(p);
    return over;
}

std::shared_ptr<rt::Container> DecorKit::decoratedVehicle(int petNo, int design) {
    auto vehicle = buildVehicle(m_art, petNo);
    vehicle->setPosition(0, 0);
    // Design 0 has to be caught here, since decal() would paint paws for it.
    if (design > 0)
        vehicle->addChild(decal(petNo, design));
    // The emblems and the siren come back over the paint.
    vehicle->addChild(overPaint(petNo));
    return vehicle;
}

}  // namespace sudrovan
