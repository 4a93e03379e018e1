#include "runtime/display/PressAreas.h"

#include <algorithm>
#include <map>

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {
namespace {

bool listensForPress(const DisplayObject& o) {
    return o.hasEventListener(events::MOUSE_DOWN) || o.hasEventListener(events::MOUSE_UP) ||
           o.hasEventListener(events::CLICK);
}

const DisplayObject* handlerOf(const DisplayObject* target, const Stage& stage) {
    for (const DisplayObject* o = target; o && o != &stage; o = o->parent())
        if (listensForPress(*o))
            return o;
    return nullptr;
}

std::string pathOf(const DisplayObject& o, const Stage& stage) {
    std::string path;
    for (const DisplayObject* d = &o; d && d != &stage; d = d->parent())
        if (!d->name().empty())
            path = d->name() + (path.empty() ? "" : "." + path);
    return path;
}

}  // namespace

std::vector<PressArea> surveyPressAreas(Stage& stage, double spacing) {
    std::vector<PressArea> areas;
    std::map<const DisplayObject*, size_t> index;
    const double half = spacing / 2;
    for (double y = half; y < stage.stageHeight(); y += spacing)
        for (double x = half; x < stage.stageWidth(); x += spacing) {
            const DisplayObject* h = handlerOf(stage.hitTarget({x, y}), stage);
            if (!h)
                continue;
            const Rect probe{x - half, y - half, spacing, spacing};
            auto [it, added] = index.emplace(h, areas.size());
            if (added) {
                areas.push_back({h, pathOf(*h, stage), probe});
                continue;
            }
            Rect& r = areas[it->second].bounds;
            const double right = std::max(r.x + r.width, probe.x + probe.width);
            const double bottom = std::max(r.y + r.height, probe.y + probe.height);
            r.x = std::min(r.x, probe.x);
            r.y = std::min(r.y, probe.y);
            r.width = right - r.x;
            r.height = bottom - r.y;
        }
    return areas;
}

}  // namespace rt
