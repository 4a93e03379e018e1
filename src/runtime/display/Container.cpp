/*
 * Keeps an ordered list of children and carries each one through joining, reordering and leaving,
 * with the events and stage notices that go with it. Adding ends in attach and removing in detach,
 * unless the child is already here and only changes its index. Listeners run in the middle of
 * these steps and may change the tree, so parents and indexes are looked up again after an event.
 * The rest works on the finished tree: searches by name, bounds, and hit tests that combine the
 * children with the container's own drawing.
 */
#include "runtime/display/Container.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/render/GraphicsPainter.h"
#include "runtime/render/RenderState.h"

namespace rt {

Container::Container() = default;

Container::~Container() {
    // Others may still hold a child, and its pointer to this parent would dangle.
    for (auto& c : m_children)
        c->setParent(nullptr);
}

DisplayObject& Container::addChild(std::shared_ptr<DisplayObject> child) {
    // A child already here moves to the top without raising the count. Among three children its
    // last index is 2, while a newcomer gets index 3.
    const int index = child->parent() == this ? numChildren() - 1 : numChildren();
    return addChildAt(std::move(child), index);
}

DisplayObject& Container::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child || child.get() == this)
        throw std::invalid_argument("addChild: null or itself");
    // Without this check the tree could contain a loop, and walks up the parents, such as
    // contains, would never end.
    if (auto* c = child->asContainer(); c && c->contains(*this))
        throw std::invalid_argument("addChild: an ancestor cannot become a child");
    // A child that is already here is only reordered, so it gets no "removed" or "added" event.
    if (child->parent() == this) {
        setChildIndex(*child, index);
        return *child;
    }
    if (Container* old = child->parent())
        old->removeChild(*child);
    // Clamped only now, because listeners of the removal above may have changed the number of
    // children here.
    index = std::clamp(index, 0, numChildren());
    attach(child, index);
    return *child;
}

// The child is in the list and has its parent before "added" goes out, so listeners see it in
// place. It joins the stage only after that event.
void Container::attach(const std::shared_ptr<DisplayObject>& child, int index) {
    m_children.insert(m_children.begin() + index, child);
    child->setParent(this);
    if (Stage* s = stage())
        s->noteTreeChange();
    child->invalidate();
    Event added{events::ADDED, true};
    child->dispatchEvent(added);
    // A listener of "added" may have taken it away again.
    if (stage() && child->parent() == this)
        child->updateStage(stage());
}

std::shared_ptr<DisplayObject> Container::removeChild(DisplayObject& child) {
    const int i = getChildIndex(child);
    if (i < 0)
        return nullptr;
    return removeChildAt(i);
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren())
        return nullptr;
    // This copy keeps the child alive through its listeners and until it is returned, even if the
    // list held the last reference.
    auto child = m_children[index];
    Event removed{events::REMOVED, true};
    // Sent while the child is still in the list. If it was at index 2 and a listener removes the
    // child at index 0, it is now at 1, so the old index can't be used for detach.
    child->dispatchEvent(removed);
    // A listener may have moved it already.
    const int now = getChildIndex(*child);
    if (now < 0)
        return child;
    detach(now);
    return child;
}

void Container::detach(int index) {
    auto child = m_children[index];
    // The area where the child was last painted has to be redrawn without it.
    if (Stage* s = stage(); s && child->renderState().painted)
        s->addDamage(child->renderState().lastBounds);
    // Taken out of the list before updateStage, so code that runs as the child leaves the stage no
    // longer finds it among the children.
    m_children.erase(m_children.begin() + index);
    if (Stage* s = stage())
        s->noteTreeChange();
    if (child->stage())
        child->updateStage(nullptr);
    // A listener of "removedFromStage" may have given it a new parent already.
    if (child->parent() == this)
        child->setParent(nullptr);
    markSubtreeDirty();
}

// Goes on until the list is empty, so children that listeners add on the way are removed as well.
void Container::removeChildren() {
    while (!m_children.empty())
        removeChildAt(numChildren() - 1);
}

const std::shared_ptr<DisplayObject>& Container::getChildAt(int index) const {
    // The result is a reference, so a bad index needs a null pointer that outlives the call.
    static const std::shared_ptr<DisplayObject> none;
    if (index < 0 || index >= numChildren())
        return none;
    return m_children[index];
}

std::shared_ptr<DisplayObject> Container::getChildByName(std::string_view name) const {
    for (const auto& c : m_children)
        if (c->name() == name)
            return c;
    return nullptr;
}

// For a part "ok" sought in an unnamed clip inside "menu", the line reads "missing part
// menu.(Clip).ok" if the clip's type name is "Clip". When a child of that name does exist, its
// type is added, since the caller wanted a different one.
void Container::traceMissingPart(std::string_view name) const {
    // The path as a script names it: instance names from below the stage down to the part.
    std::string path(name);
    for (const DisplayObject* o = this; o && o != stage(); o = o->parent()) {
        const std::string step = o->name().empty() ? "(" + o->typeName() + ")" : o->name();
        path = step + "." + path;
    }
    const auto found = getChildByName(name);
    trace("missing part " + path +
          (found ? " (a " + found->typeName() + " of another kind)" : std::string()));
}

int Container::getChildIndex(const DisplayObject& child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (m_children[i].get() == &child)
            return i;
    return -1;
}

void Container::setChildIndex(DisplayObject& child, int index) {
    const int from = getChildIndex(child);
    if (from < 0)
        return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index)
        return;
    auto keep = m_children[from];
    m_children.erase(m_children.begin() + from);
    // The index counts positions after the removal: moving A to 2 in A, B, C leaves B, C and then
    // gives B, C, A.
    m_children.insert(m_children.begin() + index, keep);
    if (Stage* s = stage())
        s->noteTreeChange();
    keep->invalidate();
}

// An object counts as containing itself, which addChildAt relies on to refuse loops.
bool Container::contains(const DisplayObject& object) const {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (o == this)
            return true;
    return false;
}

// Searches depth first, so a match deep inside the first child wins over a second child that bears
// the name itself.
std::shared_ptr<DisplayObject> Container::findDescendant(std::string_view name) const {
    for (const auto& c : m_children) {
        if (c->name() == name)
            return c;
        if (auto* cc = c->asContainer())
            if (auto found = cc->findDescendant(name))
                return found;
    }
    return nullptr;
}

Graphics& Container::graphics() {
    if (!m_graphics)
        m_graphics = std::make_unique<Graphics>();
    // The caller can draw through the returned reference at will, so merely asking for it counts
    // as a change. Code that only reads should use contentGraphics.
    invalidateContent();
    return *m_graphics;
}

void Container::setMouseChildren(bool v) {
    if (v == m_mouseChildren)
        return;
    m_mouseChildren = v;
    sceneChanged();
}

void Container::setButtonMode(bool v) {
    m_buttonMode = v;
}

void Container::startDrag(bool lockCenter) {
    if (Stage* s = stage())
        s->startDrag(std::static_pointer_cast<Container>(shared_from_this()), lockCenter);
}

void Container::stopDrag() {
    if (Stage* s = stage())
        s->stopDrag(*this);
}

// Masks add nothing of their own. A masked child counts only where it overlaps its mask, and both
// rectangles are in this container's coordinates when they are intersected.
Rect Container::localBounds() const {
    Rect r = contentBounds();
    for (const auto& c : m_children) {
        if (c->isMask())
            continue;
        Rect cb = c->localMatrix().mapRect(c->localBounds());
        // A masked child is only seen inside its mask.
        if (const auto& m = c->mask())
            cb = cb.intersected(m->getBounds(this));
        r = r.united(cb);
    }
    return r;
}

std::shared_ptr<const void> Container::contentIdentity() const {
    if (!m_graphics || m_graphics->isEmpty())
        return nullptr;
    return m_graphics->data();
}

std::shared_ptr<const GraphicsData> Container::contentGraphics() const {
    if (!m_graphics || m_graphics->isEmpty())
        return nullptr;
    return m_graphics->data();
}

Rect Container::contentBounds() const {
    if (!m_graphics || m_graphics->isEmpty())
        return {};
    auto data = m_graphics->data();
    // Measured again only when the drawing hands out a different data object. Holding the old one
    // in m_boundsOf keeps its address from being reused, so comparing pointers is reliable.
    if (data != m_boundsOf) {
        m_bounds = graphicsBounds(*data);
        m_boundsOf = std::move(data);
    }
    return m_bounds;
}

void Container::paintContent(cairo_t* cr, double alpha) const {
    if (m_graphics && !m_graphics->isEmpty())
        paintGraphics(cr, *m_graphics->data(), alpha);
}

bool Container::hitContent(Point local) const {
    // The cheap bounds test comes first and spares the exact test for points that are clearly
    // outside.
    return m_graphics && !m_graphics->isEmpty() && contentBounds().contains(local.x, local.y) &&
           graphicsHitTest(*m_graphics->data(), local.x, local.y);
}

// A kept rectangle around everything that might be hit below this container. It may be too large,
// since masks aren't taken into account, but it must not be too small. It is reused for as long as
// m_reachKept stays set.
const Rect& Container::pointerReach() const {
    if (m_reachKept)
        return m_reach;
    // A hit is always inside the drawing's own bounds (hitContent looks there first).
    Rect r = contentBounds();
    for (const auto& c : m_children) {
        const Container* inner = c->asContainer();
        r = r.united(c->localMatrix().mapRect(inner ? inner->pointerReach() : c->contentBounds()));
    }
    m_reach = r;
    m_reachKept = true;
    return m_reach;
}

bool Container::hitSubtree(Point local) const {
    // Goes from the last child to the first and tries the container's own drawing at the end.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const auto& c = *it;
        // A child with determinant 0 is squashed to a line or a point, and its matrix has no
        // inverse to map the point with.
        if (c->isMask() || c->localMatrix().determinant() == 0)
            continue;
        // The point is turned into the child's coordinates: for a child at x 100 with scale 2, x
        // 150 becomes 25.
        if (c->hitSubtree(c->localMatrix().inverted().apply(local)))
            return true;
    }
    return hitContent(local);
}

}  // namespace rt
