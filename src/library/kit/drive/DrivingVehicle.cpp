/*
 * Lays a coloured glow over the siren lamps of a rolling vehicle and switches the glows as an
 * eight-frame clip plays. The constructor puts the vehicle inside the clip, then findLamps() reads
 * the siren's drawing and adds one glow per lamp to the siren itself, so the glows move with it.
 * Frame scripts call light(), which asks lampLit() about each glow for the current frame. The
 * search has to run before the first light(), because both sides work from m_halos; without a
 * siren that list stays empty and nothing flashes.
 */
#include "library/kit/drive/DrivingVehicle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/display/Shape.h"

namespace sudrovan {

namespace {

// The siren's lamps are its tall drawings; the base and the glints are flat.
constexpr double kMinLampHeight = 20;

// Built once on the first call and shared by later instances. It carries only a name and a length,
// since the constructor adds the children itself.
std::shared_ptr<const rt::Timeline> flashTimeline() {
    static const auto timeline = [] {
        auto t = std::make_shared<rt::Timeline>();
        t->symbolName = "DrivingVehicle";
        t->totalFrames = DrivingVehicle::FLASH_FRAMES;
        return std::shared_ptr<const rt::Timeline>(t);
    }();
    return timeline;
}

// The colour a lamp shines in: the deep end of its glass.
uint32_t lampColor(const rt::Paint& glass) {
    if (glass.gradient && !glass.gradient->stops.empty())
        return glass.gradient->stops.back().color.rgb;
    return glass.color.rgb;
}

// Bounds of a path's points (control points included: close enough for a rounded lamp).
rt::Rect pathBounds(const rt::PathItem& item) {
    // The box starts inside out so the first point replaces all four sides. A path without points
    // leaves it so, and the last line turns that into an empty rectangle.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& c : item.commands) {
        const int points = c.op == rt::PathOp::CurveTo ? 3 : c.op == rt::PathOp::Close ? 0 : 1;
        for (int i = 0; i < points; ++i) {
            x0 = std::min(x0, c.p[i].x), x1 = std::max(x1, c.p[i].x);
            y0 = std::min(y0, c.p[i].y), y1 = std::max(y1, c.p[i].y);
        }
    }
    return x1 < x0 ? rt::Rect{} : rt::Rect{x0, y0, x1 - x0, y1 - y0};
}

std::shared_ptr<rt::Shape> halo(const rt::Rect& lamp, uint32_t color) {
    const double cx = lamp.x + lamp.width / 2, cy = lamp.y + lamp.height / 2;
    // A lamp 20 wide and 40 high gets a radius of 46, so the glow reaches 26 past its top and
    // bottom.
    const double r = std::max(lamp.width, lamp.height) * 1.15;
    rt::Gradient glow;
    glow.kind = rt::GradientKind::Radial;
    glow.cx = glow.fx = cx;
    glow.cy = glow.fy = cy;
    glow.r = r;
    // The outer stop keeps the lamp's colour at zero alpha, so the glow fades out with no visible
    // rim.
    glow.stops = {{0, {0xFFFFFF, 0.95}}, {0.3, {color, 0.7}}, {1, {color, 0}}};
    auto shape = std::make_shared<rt::Shape>();
    auto& g = shape->graphics();
    g.beginGradientFill(glow);
    g.drawCircle(cx, cy, r);
    g.endFill();
    shape->setMouseEnabled(false);
    return shape;
}

}  // namespace

DrivingVehicle::DrivingVehicle(rt::ArtFiles& art, int petNo, double scale)
    : Clip(flashTimeline()), m_vehicle(std::make_shared<RollingVehicle>(art, petNo, scale)) {
    addChild(m_vehicle);
    setMouseChildren(false);
    findLamps();
    // Scripts are indexed from 0 while currentFrame() counts from 1, hence the subtraction in
    // lampLit().
    for (int f = 0; f < FLASH_FRAMES; ++f)
        addFrameScript(f, [this] { light(); });
    light();
}

void DrivingVehicle::findLamps() {
    auto siren = std::dynamic_pointer_cast<rt::Container>(m_vehicle->findDescendant("siren"));
    if (!siren)
        return;
    std::vector<std::pair<rt::Rect, uint32_t>> lamps;
    for (int i = 0; i < siren->numChildren(); ++i) {
        auto shape = std::dynamic_pointer_cast<rt::Shape>(siren->getChildAt(i));
        const auto data = shape ? std::as_const(*shape).graphics().data() : nullptr;
        if (!data)
            continue;
        // Lamp bounds in the siren's space: the drawing may sit under a transform of its own.
        const rt::Matrix m = shape->localMatrix();
        for (const auto& item : data->items) {
            const rt::Rect b = pathBounds(item);
            if (!item.fill || b.height < kMinLampHeight)
                continue;
            // A mirrored shape swaps the mapped corners, so the smaller coordinate and the
            // absolute difference rebuild the box.
            const rt::Point a = m.apply({b.x, b.y}), z = m.apply({b.x + b.width, b.y + b.height});
            lamps.emplace_back(rt::Rect{std::min(a.x, z.x), std::min(a.y, z.y), std::abs(z.x - a.x),
                                        std::abs(z.y - a.y)},
                               lampColor(*item.fill));
        }
    }
    std::sort(lamps.begin(), lamps.end(),
              [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
    // Glows are added only after the scan, so the scan never meets them, and in sorted order,
    // which makes an index in m_halos a place from left to right.
    for (const auto& [bounds, color] : lamps) {
        auto h = halo(bounds, color);
        siren->addChild(h);
        m_halos.push_back(std::move(h));
    }
}

bool DrivingVehicle::lampLit(size_t index) const {
    // Integer division splits the cycle: frames 1 to 4 give 0 (3 * 2 / 8) and frames 5 to 8 give 1
    // (4 * 2 / 8).
    const int phase = (currentFrame() - 1) * 2 / FLASH_FRAMES;  // 0 or 1
    // A single lamp blinks; several take turns.
    if (m_halos.size() == 1)
        return phase == 0;
    return static_cast<int>(index % 2) == phase;
}

void DrivingVehicle::light() {
    for (size_t i = 0; i < m_halos.size(); ++i)
        m_halos[i]->setVisible(lampLit(i));
}

}  // namespace sudrovan
