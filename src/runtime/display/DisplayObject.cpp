#include "runtime/display/DisplayObject.h"

#include <cmath>
#include <utility>

#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/render/RenderState.h"

namespace rt {

DisplayObject::DisplayObject() : m_render(std::make_unique<RenderState>()) {}

DisplayObject::~DisplayObject() {
    // Its mask stops being one, and takes the pointer again.
    if (m_mask)
        m_mask->sceneChanged();
}

// --- identity

void DisplayObject::setName(std::string name) {
    if (name == m_name)
        return;
    m_name = std::move(name);
    // A look-up by name kept since the tree last changed may find another object now.
    if (m_stage)
        m_stage->noteRename();
}

// --- transform and appearance

void DisplayObject::touched() {
    if (!m_timelineWriting)
        m_codeTouched = true;
    invalidate();
}

void DisplayObject::placed() {
    forgetWorld();
    touched();
}

void DisplayObject::forgetWorld() {
    if (!m_worldKept && !m_keptBelow)
        return;
    m_worldKept = m_inverseKept = false;
    if (!std::exchange(m_keptBelow, false))
        return;
    if (auto* c = asContainer())
        for (const auto& child : c->childList())
            child->forgetWorld();
}

void DisplayObject::setX(double v) {
    if (v == m_x)
        return;
    m_x = v;
    placed();
}
void DisplayObject::setY(double v) {
    if (v == m_y)
        return;
    m_y = v;
    placed();
}
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void DisplayObject::setScaleX(double v) {
    if (v == m_scaleX)
        return;
    m_scaleX = v;
    placed();
}
void DisplayObject::setScaleY(double v) {
    if (v == m_scaleY)
        return;
    m_scaleY = v;
    placed();
}
void DisplayObject::setRotation(double degrees) {
    // Kept in (-180, 180] like the display trees the game was written for.
    double r = std::fmod(degrees, 360.0);
    if (r > 180)
        r -= 360;
    if (r <= -180)
        r += 360;
    if (r == m_rotation)
        return;
    m_rotation = r;
    const Matrix turn = Matrix::rotationDegrees(r);
    m_cos = turn.a;
    m_sin = turn.b;
    placed();
}
void DisplayObject::setAlpha(double v) {
    if (v == m_alpha)
        return;
    m_alpha = v;
    touched();
}
void DisplayObject::setVisible(bool v) {
    if (v == m_visible)
        return;
    // A hidden object marks nothing above itself (markSubtreeDirty): hiding it marks the way to
    // it while it is still shown, so that where it was is repainted.
    if (!v)
        touched();
    m_visible = v;
    sceneChanged();
    if (v)
        touched();
}

double DisplayObject::width() const {
    return localMatrix().mapRect(localBounds()).width;
}
double DisplayObject::height() const {
    return localMatrix().mapRect(localBounds()).height;
}

void DisplayObject::setWidth(double w) {
    const Rect b = localBounds();
    if (b.width <= 0)
        return;
    // The unrotated width scales with scaleX; rotation is not considered, as in common practice.
    setScaleX(w / b.width);
}
void DisplayObject::setHeight(double h) {
    const Rect b = localBounds();
    if (b.height <= 0)
        return;
    setScaleY(h / b.height);
}

Matrix DisplayObject::localMatrix() const {
    return Matrix::translation(m_x, m_y) * Matrix{m_cos, m_sin, -m_sin, m_cos, 0, 0} *
           Matrix::scaling(m_scaleX, m_scaleY);
}

Matrix DisplayObject::concatenatedMatrix() const {
    if (m_worldKept)
        return m_world;
    // Multiplied from this object up, as it always was: kept matrices are the very same numbers.
    Matrix m = localMatrix();
    for (const DisplayObject* p = m_parent; p; p = p->m_parent)
        m = p->localMatrix() * m;
    m_world = m;
    m_worldKept = true;
    for (DisplayObject* p = m_parent; p && !p->m_keptBelow; p = p->m_parent)
        p->m_keptBelow = true;
    return m_world;
}

Point DisplayObject::localToGlobal(Point p) const {
    return concatenatedMatrix().apply(p);
}
Point DisplayObject::globalToLocal(Point p) const {
    if (!m_inverseKept) {
        m_worldInverse = concatenatedMatrix().inverted();
        m_inverseKept = true;
    }
    return m_worldInverse.apply(p);
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m = concatenatedMatrix();
    if (space)
        m = space->concatenatedMatrix().inverted() * m;
    return m.mapRect(localBounds());
}

Rect DisplayObject::localBounds() const {
    return {};
}

bool DisplayObject::setProperty(std::string_view name, double value) {
    if (name == "x")
        setX(value);
    else if (name == "y")
        setY(value);
    else if (name == "scaleX")
        setScaleX(value);
    else if (name == "scaleY")
        setScaleY(value);
    else if (name == "rotation")
        setRotation(value);
    else if (name == "alpha")
        setAlpha(value);
    else if (name == "width")
        setWidth(value);
    else if (name == "height")
        setHeight(value);
    else
        return false;
    return true;
}

std::optional<double> DisplayObject::property(std::string_view name) const {
    if (name == "x")
        return m_x;
    if (name == "y")
        return m_y;
    if (name == "scaleX")
        return m_scaleX;
    if (name == "scaleY")
        return m_scaleY;
    if (name == "rotation")
        return m_rotation;
    if (name == "alpha")
        return m_alpha;
    if (name == "width")
        return width();
    if (name == "height")
        return height();
    return std::nullopt;
}

// --- tree

bool DisplayObject::visibleOnStage() const {
    if (!m_stage)
        return false;
    for (const DisplayObject* o = this; o; o = o->m_parent)
        if (!o->m_visible)
            return false;
    return true;
}

std::shared_ptr<DisplayObject> DisplayObject::root() {
    DisplayObject* o = this;
    while (o->m_parent && o->m_parent != o->m_stage)
        o = o->m_parent;
    // Null while the root is being built or torn down (no owner to share).
    return o->weak_from_this().lock();
}

void DisplayObject::setParent(Container* parent) {
    m_parent = parent;
    forgetWorld();
}

void DisplayObject::updateStage(Stage* stage) {
    if (stage == m_stage)
        return;
    const bool leaving = m_stage != nullptr;
    if (leaving) {
        m_stage->noteTreeChange();
        Container* home = m_parent;
        m_stage->forgetObject(*this);
        Event e{events::REMOVED_FROM_STAGE};
        dispatchEvent(e);
        // A listener gave it a new parent: it ends up wherever that parent is.
        if (m_parent != home) {
            stage = m_parent ? m_parent->m_stage : nullptr;
            if (stage == m_stage)
                return;
        }
    }
    m_stage = stage;
    // A listener of an earlier child may have moved a later one: only those still here follow.
    if (auto* c = asContainer())
        for (const auto& child : c->children())
            if (child->parent() == c)
                child->updateStage(stage);
    if (!m_stage) {
        // Off the stage nothing paints it: the pictures the renderer kept of it go (a layer is a
        // screenful of memory), and are made again if it comes back.
        m_render->layer = {};
        m_render->turned = {};
    }
    if (m_stage) {
        m_stage->noteTreeChange();
        m_render->painted = false;
        m_stage->adoptObject(*this);
        Event e{events::ADDED_TO_STAGE};
        dispatchEvent(e);
    }
}

// --- input

void DisplayObject::setMouseEnabled(bool v) {
    if (v == m_mouseEnabled)
        return;
    m_mouseEnabled = v;
    sceneChanged();
}

void DisplayObject::sceneChanged() const {
    if (m_stage)
        m_stage->noteSceneChange();
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag)
        return getBounds(nullptr).contains(stageX, stageY);
    const Matrix m = concatenatedMatrix();
    if (m.determinant() == 0)
        return false;  // scaled to nothing: covers no point
    return hitSubtree(m.inverted().apply({stageX, stageY}));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

// --- mask and filter

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
    if (m_mask == mask)
        return;
    if (m_mask) {
        m_mask->m_maskOf.reset();
        m_mask->invalidate();
    }
    m_mask = std::move(mask);
    if (m_mask) {
        m_mask->m_maskOf = weak_from_this();
        m_mask->invalidate();
    }
    invalidate();
}

void DisplayObject::setCacheAsBitmap(bool on) {
    if (on == m_cacheAsBitmap)
        return;
    m_cacheAsBitmap = on;
    m_render->layer = {};
    invalidate();
}

void DisplayObject::setGlow(std::optional<GlowFilter> glow) {
    if (glow == m_glow)
        return;
    m_glow = glow;
    invalidate();
}

// --- events

bool DisplayObject::dispatchEvent(Event& event) {
    // Keep the whole chain alive: a listener may remove any of them from the tree. (An object
    // still being constructed has no owner yet and is simply not kept.)
    std::vector<DisplayObject*> chain;
    std::vector<std::shared_ptr<DisplayObject>> keep;
    for (Container* p = m_parent; p; p = p->m_parent) {
        chain.push_back(p);
        if (auto s = p->weak_from_this().lock())
            keep.push_back(std::move(s));
    }
    if (auto s = weak_from_this().lock())
        keep.push_back(std::move(s));
    beginDispatch(event, this);
    for (auto it = chain.rbegin(); it != chain.rend() && !event.m_stopped; ++it)
        (*it)->notifyListeners(event, EventPhase::Capturing);
    if (!event.m_stopped)
        notifyListeners(event, EventPhase::AtTarget);
    if (event.bubbles())
        for (auto it = chain.begin(); it != chain.end() && !event.m_stopped; ++it)
            (*it)->notifyListeners(event, EventPhase::Bubbling);
    event.m_phase = EventPhase::None;
    event.m_currentTarget = nullptr;
    return !event.isDefaultPrevented();
}

void DisplayObject::onListenerAdded(std::string_view type) {
    // Off the stage it is registered when it joins one.
    if (type == events::ENTER_FRAME && m_stage)
        m_stage->registerEnterFrame(weak_from_this());
}

// --- rendering support

void DisplayObject::invalidateContent() {
    ++m_contentVersion;
    invalidate();
}

void DisplayObject::invalidate() {
    m_render->dirty = true;
    if (m_stage && mayMovePointerTarget())
        m_stage->noteSceneChange();
    markSubtreeDirty();
}

bool DisplayObject::pointerLooksHere() const {
    // Not inside a hidden object, nor inside a container that takes no pointer and lets none
    // through to its children: the search stops at the topmost container that keeps its children
    // to itself, and looks no further in when that one takes no pointer either.
    const DisplayObject* sealed = nullptr;
    for (const DisplayObject* o = this; o; o = o->m_parent) {
        if (!o->m_visible)
            return false;
        if (!o->m_mouseChildren)
            sealed = o;
    }
    return !sealed || sealed->m_mouseEnabled;
}

bool DisplayObject::mayMovePointerTarget() const {
    // What the pointer's search never looks at cannot move its target... unless a mask lies in
    // what changed, as masks cut the pointer's way wherever they are and whether shown or not. (A
    // change to a mask's own content reaches its target through markSubtreeDirty.) Long searches
    // are not worth it: then it may.
    if (pointerLooksHere())
        return true;
    int budget = 64;
    auto holdsMask = [&budget](auto& self, const DisplayObject& o) -> bool {
        if (--budget < 0 || o.isMask())
            return true;
        if (auto* c = o.asContainer())
            for (const auto& child : c->childList())
                if (self(self, *child))
                    return true;
        return false;
    };
    return holdsMask(holdsMask, *this);
}

void DisplayObject::markSubtreeDirty() {
    // The whole chain, every time: an ancestor may be the mask of another object, which must then
    // be repainted too. Chains are short.
    bool unseen = false;
    for (DisplayObject* o = this; o; o = o->m_parent) {
        o->m_reachKept = false;
        // Below a hidden object (one that is no mask: a mask's shape counts whether it is shown
        // or not) nothing is painted, here or in a mask above, so the marks end there: a hidden
        // clip that keeps playing would otherwise have the renderer walk down to it every frame.
        // Showing the object again refreshes its whole subtree.
        if (!unseen)
            o->m_render->subtreeDirty = true;
        if (auto target = o->m_maskOf.lock()) {
            // Where the target takes the pointer changed with its mask, painted or not (a
            // pointer's shape test counts hidden parts).
            if (target->pointerLooksHere())
                target->sceneChanged();
            if (!unseen && !target->m_render->dirty)
                target->invalidate();
        }
        if (!o->m_visible && !o->isMask())
            unseen = true;
    }
}

// --- pointer event position

Point PointerEvent::local() const {
    if (auto* d = dynamic_cast<DisplayObject*>(currentTarget()))
        return d->globalToLocal(m_stage);
    return m_stage;
}

}  // namespace rt
