#pragma once
// A display object with children (drawn in order, last on top) and its own vector drawing below
// them. Takes pointer input; `mouseChildren` false makes it one input area with its children.
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Container : public DisplayObject {
  public:
    Container();
    ~Container() override;
    std::string typeName() const override { return "Container"; }
    Container* asContainer() override { return this; }
    const Container* asContainer() const override { return this; }

    // --- children (index 0 is at the bottom)
    DisplayObject& addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject& addChildAt(std::shared_ptr<DisplayObject> child, int index);
    std::shared_ptr<DisplayObject> removeChild(DisplayObject& child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();
    int numChildren() const { return static_cast<int>(m_children.size()); }
    const std::shared_ptr<DisplayObject>& getChildAt(int index) const;
    // First direct child with that instance name, or null.
    std::shared_ptr<DisplayObject> getChildByName(std::string_view name) const;
    // A named child the caller cannot do without, of the kind it needs. A missing one, or one of
    // another kind, is traced with its path (a misspelt name shows in the log) and null returned.
    template <class T = DisplayObject>
    std::shared_ptr<T> part(std::string_view name) const {
        auto found = std::dynamic_pointer_cast<T>(getChildByName(name));
        if (!found)
            traceMissingPart(name);
        return found;
    }
    int getChildIndex(const DisplayObject& child) const;  // -1 when not a child
    void setChildIndex(DisplayObject& child, int index);
    void bringToTop(DisplayObject& child) { setChildIndex(child, numChildren() - 1); }
    bool contains(const DisplayObject& object) const;  // itself or a descendant
    // A copy of the child list: safe to iterate while listeners change the tree.
    std::vector<std::shared_ptr<DisplayObject>> children() const { return m_children; }
    const std::vector<std::shared_ptr<DisplayObject>>& childList() const { return m_children; }

    // Depth-first search below this object for the first descendant with that name.
    std::shared_ptr<DisplayObject> findDescendant(std::string_view name) const;

    // --- drawing
    Graphics& graphics();
    const Graphics* graphicsIfAny() const { return m_graphics.get(); }

    // --- input
    bool isInteractive() const override { return true; }
    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool v);
    bool buttonMode() const { return m_buttonMode; }
    void setButtonMode(bool v);
    bool useHandCursor() const { return m_useHandCursor; }
    void setUseHandCursor(bool v) { m_useHandCursor = v; }

    // --- drag: follow the pointer, registration point on it or keeping the grab offset.
    void startDrag(bool lockCenter = false);
    void stopDrag();

    Rect localBounds() const override;
    bool hitContent(Point local) const override;
    std::shared_ptr<const void> contentIdentity() const override;
    Rect contentBounds() const override;
    void paintContent(cairo_t* cr, double alpha) const override;
    std::shared_ptr<const GraphicsData> contentGraphics() const override;
    bool hitSubtree(Point local) const override;
    // Where anything in it could take the pointer, in its own space: around every drawing in
    // the subtree, shown or not, masks left aside. A point outside hits nothing in it. Kept
    // until something in the subtree changes.
    const Rect& pointerReach() const;

  private:
    void traceMissingPart(std::string_view name) const;

    friend class DisplayObject;
    void attach(const std::shared_ptr<DisplayObject>& child, int index);
    void detach(int index);

    std::vector<std::shared_ptr<DisplayObject>> m_children;
    std::unique_ptr<Graphics> m_graphics;
    mutable std::shared_ptr<const GraphicsData> m_boundsOf;
    mutable Rect m_bounds;
    mutable Rect m_reach;
    bool m_buttonMode = false;
    bool m_useHandCursor = true;
};

}  // namespace rt
