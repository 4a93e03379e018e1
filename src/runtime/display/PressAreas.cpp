/*
 * Measures which part of the stage each listening object really answers for, by sampling. The
 * visible tree is first flattened into a list of listeners; each one's on-stage bounds are then
 * covered with a grid, and every grid point goes through the stage's own hit test. Points whose
 * press would reach that listener grow its box, and listeners that win no point are left out.
 */
#include "runtime/display/PressAreas.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {
namespace {

bool listensForPress(const DisplayObject& o) {
    return o.hasEventListener(events::MOUSE_DOWN) || o.hasEventListener(events::MOUSE_UP) ||
           o.hasEventListener(events::CLICK);
}

// Null when nothing below the stage listens or the target is null, so such a probe counts for no
// one.
const DisplayObject* handlerOf(const DisplayObject* target, const Stage& stage) {
    for (const DisplayObject* o = target; o && o != &stage; o = o->parent())
        if (listensForPress(*o))
            return o;
    return nullptr;
}

// Built from the object upwards, skipping unnamed levels: "ok" in an unnamed group in "menu" gives
// "menu.ok". Paths can therefore be empty or shared by several objects.
std::string pathOf(const DisplayObject& o, const Stage& stage) {
    std::string path;
    for (const DisplayObject* d = &o; d && d != &stage; d = d->parent())
        if (!d->name().empty())
            path = d->name() + (path.empty() ? "" : "." + path);
    return path;
}

void collectListeners(const DisplayObject& o, const Stage& stage,
                      std::vector<const DisplayObject*>& out) {
    // A hidden object takes its whole subtree out of the survey.
    if (!o.visible())
        return;
    if (&o != &stage && listensForPress(o))
        out.push_back(&o);
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (const auto& child : c->childList())
            collectListeners(*child, stage, out);
}

void extend(Rect& r, const Rect& probe) {
    // A zero size means no probe yet. Merging with it would stretch the box to the origin.
    if (r.width == 0 && r.height == 0) {
        r = probe;
        return;
    }
    // The far edges are worked out before x and y move, since they depend on the old ones. Cells
    // 40..50 and 60..70 give x 40, width 30.
    const double right = std::max(r.x + r.width, probe.x + probe.width);
    const double bottom = std::max(r.y + r.height, probe.y + probe.height);
    r.x = std::min(r.x, probe.x);
    r.y = std::min(r.y, probe.y);
    r.width = right - r.x;
    r.height = bottom - r.y;
}

}  // namespace

std::vector<PressArea> surveyPressAreas(Stage& stage, double spacing) {
    std::vector<const DisplayObject*> listeners;
    collectListeners(stage, stage, listeners);
    std::vector<PressArea> areas;
    for (const DisplayObject* h : listeners) {
        const Rect b = h->getBounds(nullptr);
        // Clipped to the stage; an object wholly outside gets right <= left and no probes.
        const double left = std::max(0.0, b.x), top = std::max(0.0, b.y);
        const double right = std::min(stage.stageWidth(), b.x + b.width);
        const double bottom = std::min(stage.stageHeight(), b.y + b.height);
        // Large areas need no fine grid to tell that they are large.
        const double step =
            spacing *
            std::clamp(std::floor(std::min(right - left, bottom - top) / (24 * spacing)), 1.0, 8.0);
        PressArea area{h, pathOf(*h, stage), {}};
        // Probes sit at cell centres and count as whole cells. With spacing 4, a 50 by 50 object
        // has step 4, probes at 2 to 46 and a box at most 48 wide; a 200 by 300 one has step 8
        // (200 / 96, rounded down, is 2). The spacing must be above 0, or the loops would not
        // advance.
        for (double y = top + step / 2; y < bottom; y += step)
            for (double x = left + step / 2; x < right; x += step)
                if (handlerOf(stage.hitTarget({x, y}), stage) == h)
                    extend(area.bounds, {x - step / 2, y - step / 2, step, step});
        if (area.bounds.width > 0)
            areas.push_back(std::move(area));
    }
    return areas;
}

}  // namespace rt
