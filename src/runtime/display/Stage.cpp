#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/display/Clip.h"
#include "runtime/events/EventTypes.h"

namespace rt {

namespace {

// Result of looking for the pointer target inside one object.
struct Hit {
    bool hit = false;                 // the point is on something drawn
    DisplayObject* target = nullptr;  // the interactive object that takes it
};

// Scaled to nothing, an object covers no point (its inverse would map every point to its origin).
bool flat(const DisplayObject& o) {
    return o.localMatrix().determinant() == 0;
}

bool insideMask(const DisplayObject& o, Point stage) {
    const auto& m = o.mask();
    return !m ||
           (m->concatenatedMatrix().determinant() != 0 && m->hitSubtree(m->globalToLocal(stage)));
}

// Whether a stage point may fall on anything in the container: near enough to its reach that
// the rounding of another way through the matrices cannot tell them apart.
bool mayReach(const Container& c, Point stage) {
    const Rect& r = c.pointerReach();
    if (r.isEmpty())
        return false;
    const Point p = c.globalToLocal(stage);
    const double slack = 1e-7 * (1 + std::abs(p.x) + std::abs(p.y) + std::abs(r.x) + std::abs(r.y) +
                                 r.width + r.height);
    return p.x >= r.x - slack && p.x <= r.right() + slack && p.y >= r.y - slack &&
           p.y <= r.bottom() + slack;
}

// Whether the visible drawing of `o` and its visible children covers the stage point.
bool hitVisible(const DisplayObject& o, Point stage) {
    if (!o.visible() || o.isMask() || flat(o) || !insideMask(o, stage))
        return false;
    if (const Container* c = o.asContainer()) {
        if (!mayReach(*c, stage))
            return false;
        const auto& kids = c->childList();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (hitVisible(**it, stage))
                return true;
    }
    return o.hitContent(o.globalToLocal(stage));
}

// An object that takes no pointer input is never the target itself: a hit on its drawing goes
// to the nearest ancestor that takes input. With its children closed to input too, the object
// and everything in it let the pointer through to what lies below.
Hit findTarget(DisplayObject& o, Point stage) {
    if (!o.visible() || o.isMask() || flat(o) || !insideMask(o, stage))
        return {};
    Container* c = o.asContainer();
    if (!c) {
        if (!o.hitContent(o.globalToLocal(stage)))
            return {};
        if (o.isInteractive())
            return o.mouseEnabled() ? Hit{true, &o} : Hit{};
        return {true, nullptr};
    }
    if (!mayReach(*c, stage))
        return {};
    if (!c->mouseChildren()) {
        if (!c->mouseEnabled() || !hitVisible(*c, stage))
            return {};
        return {true, c};
    }
    const auto& kids = c->childList();
    for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
        const Hit h = findTarget(*kids[i], stage);
        if (h.target)
            return h;
        if (h.hit)
            return c->mouseEnabled() ? Hit{true, c} : Hit{true, nullptr};
    }
    if (c->hitContent(c->globalToLocal(stage)))
        return c->mouseEnabled() ? Hit{true, c} : Hit{true, nullptr};
    return {};
}

}  // namespace

Stage::Stage(double width, double height, double frameRate)
    : m_width(width), m_height(height), m_frameRate(frameRate) {
    setName("stage");
    m_stage = this;
}

Stage::~Stage() {
    // Whatever outlives the stage (held by code) must not point at it any more.
    auto forget = [](auto& self, const Container& c) -> void {
        for (const auto& child : c.childList()) {
            child->m_stage = nullptr;
            if (auto* cc = child->asContainer())
                self(self, *cc);
        }
    };
    forget(forget, *this);
}

DisplayObject* Stage::hitTarget(Point p) {
    const auto& kids = childList();
    for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
        const Hit h = findTarget(*kids[i], p);
        if (h.target)
            return h.target;
        if (h.hit)
            break;  // drawing of objects that take no input: the stage takes it
    }
    return this;
}

std::vector<std::shared_ptr<DisplayObject>> Stage::chainOf(DisplayObject* o) const {
    std::vector<std::shared_ptr<DisplayObject>> chain;  // target first, stage last
    for (DisplayObject* d = o; d; d = d->parent())
        chain.push_back(d->shared_from_this());
    return chain;
}

void Stage::sendPointer(DisplayObject* target, const char* type, bool bubbles,
                        DisplayObject* related) {
    if (!target)
        return;
    PointerEvent e{type, bubbles, m_pointer, m_pressed, related};
    target->dispatchEvent(e);
}

void Stage::pointerMove(Point p) {
    m_pointer = p;
    m_pointerKnown = true;
    updateDrag();
    auto keep = hitTarget(p)->shared_from_this();
    updateOver(true);
    sendPointer(keep.get(), events::MOUSE_MOVE, true);
}

void Stage::pointerDown(Point p) {
    if (p.x != m_pointer.x || p.y != m_pointer.y || !m_pointerKnown)
        pointerMove(p);
    m_pressed = true;
    auto target = hitTarget(p)->shared_from_this();
    m_downTarget = target;
    sendPointer(target.get(), events::MOUSE_DOWN, true);
}

void Stage::pointerUp(Point p) {
    if (p.x != m_pointer.x || p.y != m_pointer.y)
        pointerMove(p);
    m_pressed = false;
    auto target = hitTarget(p)->shared_from_this();
    sendPointer(target.get(), events::MOUSE_UP, true);
    auto down = m_downTarget.lock();
    m_downTarget.reset();
    // A click needs press and release on the same object, still on the stage.
    if (down && down == target && target->stage())
        sendPointer(target.get(), events::CLICK, true);
}

void Stage::cancelPress() {
    // Sent with no button held too: a piece picked up by a tap is carried between two presses.
    m_pressed = false;
    m_downTarget.reset();
    // Listeners read the pointer from the stage: for the length of the release it is nowhere.
    const Point at = m_pointer;
    m_pointer = {-m_width - 1000, -m_height - 1000};
    auto keep = shared_from_this();
    sendPointer(this, events::MOUSE_UP, true);
    m_pointer = at;
}

void Stage::contextMenu(Point p) {
    if (p.x != m_pointer.x || p.y != m_pointer.y || !m_pointerKnown)
        pointerMove(p);
    auto target = hitTarget(p)->shared_from_this();
    sendPointer(target.get(), events::CONTEXT_MENU, true);
}

void Stage::refreshPointer() {
    if (!m_pointerKnown)
        return;
    if (m_overTested && m_overTestedAt == m_pointer && m_overTestedScene == m_sceneVersion)
        return;
    updateOver(false);
}

void Stage::updateOver(bool /*fromMove*/) {
    // Noted before looking: listeners of what follows may change the scene again.
    m_overTested = true;
    m_overTestedAt = m_pointer;
    m_overTestedScene = m_sceneVersion;
    auto now = hitTarget(m_pointer)->shared_from_this();
    auto before = m_over.lock();
    if (before == now)
        return;
    m_over = now;
    std::vector<std::shared_ptr<DisplayObject>> oldChain;
    for (const auto& w : m_overChain)
        if (auto o = w.lock(); o && o->stage())
            oldChain.push_back(std::move(o));
    const auto newChain = chainOf(now.get());
    m_overChain.assign(newChain.begin(), newChain.end());
    auto inChain = [](const auto& chain, const DisplayObject* o) {
        return std::any_of(chain.begin(), chain.end(), [&](const auto& c) { return c.get() == o; });
    };
    if (before && before->stage())
        sendPointer(before.get(), events::MOUSE_OUT, true, now.get());
    for (const auto& o : oldChain)
        if (!inChain(newChain, o.get()))
            sendPointer(o.get(), events::ROLL_OUT, false, now.get());
    sendPointer(now.get(), events::MOUSE_OVER, true, before.get());
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (!inChain(oldChain, it->get()))
            sendPointer(it->get(), events::ROLL_OVER, false, before.get());
}

bool Stage::wantsHandCursor() const {
    // Asked every frame; nothing changes the tree while the chain is walked.
    const auto over = m_over.lock();
    for (const DisplayObject* o = over.get(); o; o = o->parent()) {
        if (auto* c = o->asContainer(); c && c->buttonMode() && c->useHandCursor())
            return true;
    }
    return false;
}

void Stage::startDrag(std::shared_ptr<Container> object, bool lockCenter) {
    m_drag = {};
    if (!object || !object->parent())
        return;
    const Point inParent = object->parent()->globalToLocal(m_pointer);
    m_drag.object = std::move(object);
    m_drag.lockCenter = lockCenter;
    m_drag.offset = {m_drag.object->x() - inParent.x, m_drag.object->y() - inParent.y};
    if (lockCenter)
        updateDrag();
}

void Stage::stopDrag(Container& object) {
    if (m_drag.object.get() == &object)
        m_drag = {};
}

void Stage::updateDrag() {
    auto& o = m_drag.object;
    if (!o)
        return;
    if (!o->parent() || !o->stage()) {
        m_drag = {};
        return;
    }
    const Point p = o->parent()->globalToLocal(m_pointer);
    if (m_drag.lockCenter)
        o->setPosition(p.x, p.y);
    else
        o->setPosition(p.x + m_drag.offset.x, p.y + m_drag.offset.y);
}

void Stage::addDamage(const Rect& r) {
    if (!r.isEmpty())
        m_damage.push_back(r);
}

std::vector<Rect> Stage::takeDamage() {
    return std::exchange(m_damage, {});
}

std::shared_ptr<const Stage::ClipList> Stage::clips() {
    if (!m_clips) {
        auto list = std::make_shared<ClipList>();
        auto collect = [&list](auto& self, const Container& c) -> void {
            for (const auto& child : c.childList()) {
                if (auto clip = std::dynamic_pointer_cast<Clip>(child))
                    list->push_back(std::move(clip));
                if (auto* cc = child->asContainer())
                    self(self, *cc);
            }
        };
        collect(collect, *this);
        m_clips = std::move(list);
    }
    return m_clips;
}

void Stage::adoptObject(DisplayObject& o) {
    if (auto* clip = dynamic_cast<Clip*>(&o); clip && clip->hasPendingScript())
        queuePendingScript(std::static_pointer_cast<Clip>(clip->shared_from_this()));
    // It may have begun to listen before it had a stage to tell.
    if (o.hasEventListener(events::ENTER_FRAME))
        registerEnterFrame(o.weak_from_this());
}

void Stage::forgetObject(DisplayObject& o) {
    if (m_drag.object.get() == &o)
        m_drag = {};
}

// --- services and frames

void Stage::close() {
    m_scheduler.clearAll();
    m_tweens.clear();
    m_enterFrame.clear();
    m_pending.clear();
    m_comingSoon.clear();
}

void Stage::registerEnterFrame(std::weak_ptr<DisplayObject> object) {
    auto o = object.lock();
    if (!o)
        return;
    for (const auto& w : m_enterFrame)
        if (w.lock() == o)
            return;
    m_enterFrame.push_back(std::move(object));
}

void Stage::dispatchEnterFrame() {
    std::erase_if(m_enterFrame, [](const std::weak_ptr<DisplayObject>& w) {
        auto o = w.lock();
        return !o || !o->hasEventListener(events::ENTER_FRAME);
    });
    const auto snapshot = m_enterFrame;
    for (const auto& w : snapshot) {
        if (auto o = w.lock()) {
            // Sent to each listening object alone: it neither captures nor bubbles.
            Event e{events::ENTER_FRAME};
            o->EventDispatcher::dispatchEvent(e);
        }
    }
}

void Stage::queuePendingScript(std::weak_ptr<Clip> clip) {
    m_pending.push_back(std::move(clip));
}

void Stage::runPendingScripts() {
    while (!m_pending.empty()) {
        auto batch = std::exchange(m_pending, {});
        for (const auto& w : batch)
            if (auto c = w.lock(); c && c->onStage())
                c->runPendingScript();
    }
}

}  // namespace rt
