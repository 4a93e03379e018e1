#pragma once
// A node of the display tree: transform, opacity, visibility, name, input flags, mask and glow.
// Owned through shared_ptr (the tree holds its children; code may hold them too), so removing an
// object from the tree never frees it under running code.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Geometry.h"

typedef struct _cairo cairo_t;
#include "runtime/events/EventDispatcher.h"

namespace rt {

class Container;
class Stage;
struct RenderState;
struct GraphicsData;

// A soft white (or any colour) halo drawn around the object's silhouette.
struct GlowFilter {
    uint32_t color = 0xFFFFFF;
    double alpha = 1.0;
    double blur = 8;      // radius in pixels
    double strength = 2;  // how opaque the halo is near the edge
    bool operator==(const GlowFilter&) const = default;
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
  public:
    DisplayObject();
    ~DisplayObject() override;

    // --- identity
    const std::string& name() const { return m_name; }
    void setName(std::string name);
    // The bound class or symbol name (dump output, diagnostics).
    virtual std::string typeName() const { return "DisplayObject"; }
    // Itself when it can hold children (cheaper than a cast on paths walked every frame).
    virtual Container* asContainer() { return nullptr; }
    virtual const Container* asContainer() const { return nullptr; }

    // --- transform and appearance
    double x() const { return m_x; }
    double y() const { return m_y; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    double rotation() const { return m_rotation; }  // degrees, clockwise
    double alpha() const { return m_alpha; }
    bool visible() const { return m_visible; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double s) { setScaleX(s), setScaleY(s); }
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);
    // Size as the parent sees it (bounds after this object's transform); writing scales the object.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    Matrix localMatrix() const;
    // Local space → stage space. Kept until this object or an ancestor is placed anew.
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    // Bounds of this object and its children in `space`'s coordinates (stage when null).
    Rect getBounds(const DisplayObject* space) const;
    // Bounds in this object's own space; derived classes add their content.
    virtual Rect localBounds() const;

    // Numeric properties by name, for tweens: x, y, scaleX, scaleY, rotation, alpha, width, height.
    virtual bool setProperty(std::string_view name, double value);
    virtual std::optional<double> property(std::string_view name) const;

    // --- tree
    Container* parent() const { return m_parent; }
    Stage* stage() const { return m_stage; }
    bool onStage() const { return m_stage != nullptr; }
    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }
    // The document root: the topmost ancestor below the stage (itself when it has no parent).
    std::shared_ptr<DisplayObject> root();
    // Visible with every ancestor, and on the stage.
    bool visibleOnStage() const;

    // --- input
    bool mouseEnabled() const { return m_mouseEnabled; }
    void setMouseEnabled(bool v);
    virtual bool isInteractive() const { return false; }
    // Stage point over this object: by bounding rectangle, or by its true shape.
    // Invisible or transparent objects still answer (what callers of a shape test expect).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    // Shape test of the object's own content (not children) at a local point.
    virtual bool hitContent(Point /*local*/) const { return false; }
    // Shape test of content and children.
    virtual bool hitSubtree(Point local) const { return hitContent(local); }

    // --- mask and filter
    // Another display object whose shape limits where this one is drawn and takes input.
    void setMask(std::shared_ptr<DisplayObject> mask);
    const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
    bool isMask() const { return !m_maskOf.expired(); }
    void setGlow(std::optional<GlowFilter> glow);
    const std::optional<GlowFilter>& glow() const { return m_glow; }
    // Kept by the renderer as one picture of the whole subtree, drawn again only when something
    // in it changes: for large static art under moving things, which then repaint through one
    // raster instead of every piece of the art. Costs a device-sized raster while shown.
    void setCacheAsBitmap(bool on);
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }

    // --- events: display dispatch runs capture (stage → parent), target, bubble (parent → stage).
    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

    // --- content (what the object itself draws, below any children)
    // Identity of the drawn content: equal identities draw the same picture, so the renderer can
    // share one raster between them. Null when the object draws nothing itself.
    virtual std::shared_ptr<const void> contentIdentity() const { return nullptr; }
    // Local bounds of the content alone.
    virtual Rect contentBounds() const { return {}; }
    virtual void paintContent(cairo_t* /*cr*/, double /*alpha*/) const {}
    // The content when it is a plain vector drawing: immutable data that any thread may paint,
    // so the renderer can draw several rasters at once. Null for other content (text).
    virtual std::shared_ptr<const GraphicsData> contentGraphics() const { return nullptr; }

    // --- rendering support (the renderer's bookkeeping)
    // Content changed (drawing, text, bitmap): it must be painted again.
    void invalidateContent();
    // Placement or appearance changed: the area it covered and covers must be repainted.
    void invalidate();
    RenderState& renderState() const { return *m_render; }
    uint64_t contentVersion() const { return m_contentVersion; }

  protected:
    void onListenerAdded(std::string_view type) override;

  private:
    friend class Container;
    friend class Clip;
    friend class Stage;
    void setParent(Container* parent);
    void updateStage(Stage* stage);
    void touched();
    void placed();
    // The kept stage matrices of this object and every one below it no longer hold.
    void forgetWorld();
    void markSubtreeDirty();
    // Which object takes the pointer where may have changed.
    void sceneChanged() const;
    // Whether a change to this object (placement, content) can change that.
    bool mayMovePointerTarget() const;
    // Whether the pointer's search ever looks at this object.
    bool pointerLooksHere() const;

    std::string m_name;
    double m_x = 0, m_y = 0, m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_alpha = 1;
    // The cosine and sine of m_rotation, worked out when it is set: placements are asked for
    // many times a frame (drawing, every hit test of the pointer), rotations set far less often.
    double m_cos = 1, m_sin = 0;
    // The stage matrix and its inverse as last worked out: the pointer's hit tests ask every
    // object they pass for them whenever anything moved, and most objects stand still.
    // Invariant: an object that keeps either has `m_keptBelow` set on every ancestor, so a change
    // of placement needs to look only where something is kept.
    mutable Matrix m_world, m_worldInverse;
    mutable bool m_worldKept = false, m_inverseKept = false;
    mutable bool m_keptBelow = false;
    // A container's pointer reach (Container::pointerReach) still holds; cleared with every
    // change in its subtree, on the way up that marks it for the renderer.
    mutable bool m_reachKept = false;
    bool m_visible = true;
    bool m_mouseEnabled = true;
    bool m_mouseChildren = true;  // a container's; kept here for the pointer's sake
    bool m_codeTouched = false;
    bool m_timelineWriting = false;
    Container* m_parent = nullptr;
    Stage* m_stage = nullptr;
    std::shared_ptr<DisplayObject> m_mask;
    std::weak_ptr<DisplayObject> m_maskOf;
    std::optional<GlowFilter> m_glow;
    uint64_t m_contentVersion = 0;
    bool m_cacheAsBitmap = false;
    std::unique_ptr<RenderState> m_render;
};

}  // namespace rt
