#include "library/kit/decor/VehicleAnchors.h"

#include <algorithm>
#include <vector>

#include "runtime/display/Shape.h"

namespace sudrovan {

namespace {

constexpr double kMinBand = 80;

// A pane of glass, not the highlight stroke drawn across one.
bool isWindowPane(const rt::Rect& r) {
    return r.width >= 50 && r.height >= 40;
}

// Each filled path drawn under `part` (the art may merge several panes into one shape), as bounds
// in `space`. The points of curves include their control points: close enough for placing.
std::vector<rt::Rect> filledPaths(const rt::DisplayObject& part, const rt::DisplayObject& space) {
    std::vector<rt::Rect> out;
    auto visit = [&](const rt::DisplayObject& o, auto& self) -> void {
        if (auto* shape = dynamic_cast<const rt::Shape*>(&o)) {
            for (const auto& item : shape->graphics().data()->items) {
                if (!item.fill || item.commands.empty())
                    continue;
                double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
                for (const auto& c : item.commands) {
                    const int points = c.op == rt::PathOp::CurveTo ? 3
                                       : c.op == rt::PathOp::Close ? 0
                                                                   : 1;
                    for (int i = 0; i < points; ++i) {
                        const rt::Point p = space.globalToLocal(o.localToGlobal(c.p[i]));
                        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
                    }
                }
                if (x1 >= x0)
                    out.push_back({x0, y0, x1 - x0, y1 - y0});
            }
        }
        if (auto* c = dynamic_cast<const rt::Container*>(&o))
            for (const auto& child : c->childList())
                self(*child, self);
    };
    visit(part, visit);
    return out;
}

}  // namespace

VehicleAnchors vehicleAnchors(const rt::Container& vehicle) {
    VehicleAnchors a;
    auto part = [&vehicle](const char* name) { return vehicle.getChildByName(name); };
    auto bounds = [&vehicle](const std::shared_ptr<rt::DisplayObject>& o) {
        return o ? o->getBounds(&vehicle) : rt::Rect{};
    };

    a.outline = bounds(part("outline"));
    if (a.outline.isEmpty())
        a.outline = vehicle.getBounds(&vehicle);

    const rt::Rect siren = bounds(part("siren"));
    if (!siren.isEmpty()) {
        a.roofTop = {siren.x + siren.width / 2, siren.y};
        a.sirenWidth = siren.width;
    } else {
        a.roofTop = {a.outline.x + a.outline.width / 2, a.outline.y};
    }

    // The wheels' tops: decals and the door end above them.
    double wheelTop = a.outline.bottom();
    for (const char* name : {"wheelBack", "wheelFront"})
        if (const rt::Rect w = bounds(part(name)); !w.isEmpty())
            wheelTop = std::min(wheelTop, w.y);

    rt::Rect front;
    double windowsBottom = a.outline.y + a.outline.height * 0.4;
    bool anyPane = false;
    if (auto windows = part("windows")) {
        for (const rt::Rect& r : filledPaths(*windows, vehicle)) {
            if (!isWindowPane(r))
                continue;
            windowsBottom = anyPane ? std::max(windowsBottom, r.bottom()) : r.bottom();
            if (!anyPane || r.x + r.width / 2 > front.x + front.width / 2)
                front = r;
            anyPane = true;
        }
    }
    if (!anyPane)
        front = {a.outline.x + a.outline.width * 0.55, a.outline.y, a.outline.width * 0.3,
                 windowsBottom - a.outline.y};

    // Paint may reach up behind the windows (a decal draws them again on top), so a short body
    // side still gets a band a child can see.
    a.bandBottom = wheelTop - 8;
    a.bandTop = std::min(windowsBottom + 10, a.bandBottom - kMinBand);

    const double doorTop = front.bottom();
    const double doorBottom = std::max(doorTop + 40, wheelTop - 6);
    a.door = {front.x + front.width / 2, (doorTop + doorBottom) / 2};
    a.doorSize = std::min(front.width, doorBottom - doorTop);
    return a;
}

}  // namespace sudrovan
