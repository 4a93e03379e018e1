#pragma once
// The top of the display tree: stage size and rate, pointer routing (target, over/out, roll,
// click), the system cursor, drags, and the damage the renderer must repaint.
#include <memory>
#include <vector>

#include "runtime/display/Container.h"

namespace rt {

enum class ScaleMode { ExactFit, ShowAll, NoBorder, NoScale };

class Stage : public Container {
  public:
    Stage(double width, double height, double frameRate);
    std::string typeName() const override { return "Stage"; }

    double stageWidth() const { return m_width; }
    double stageHeight() const { return m_height; }
    double frameRate() const { return m_frameRate; }
    void setFrameRate(double fps) { m_frameRate = fps; }
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode m) { m_scaleMode = m; }
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool v) { m_fullScreen = v; }

    // --- pointer input, in stage pixels (one pointer: mouse and touch alike)
    void pointerMove(Point p);
    void pointerDown(Point p);
    void pointerUp(Point p);
    // A press of the secondary button: a context-menu request to the object under the pointer.
    void contextMenu(Point p);
    Point pointer() const { return m_pointer; }
    double mouseX() const { return m_pointer.x; }
    double mouseY() const { return m_pointer.y; }
    bool pointerPressed() const { return m_pressed; }
    // Objects may have moved under a still pointer: sends over/out as needed.
    void refreshPointer();
    // The deepest interactive object under a stage point (the stage itself when none).
    DisplayObject* hitTarget(Point p);

    // --- cursor
    void setCursorVisible(bool v) { m_cursorVisible = v; }
    // While forced (an overlay is up, say) the cursor shows whatever the game below asks; the
    // game's own choice is kept and comes back when the force ends.
    void setCursorForced(bool forced) { m_cursorForced = forced; }
    bool cursorVisible() const { return m_cursorVisible || m_cursorForced; }
    bool cursorRequested() const { return m_cursorVisible; }
    bool wantsHandCursor() const;

    // --- drag
    void startDrag(std::shared_ptr<Container> object, bool lockCenter);
    void stopDrag(Container& object);
    Container* dragged() const { return m_drag.object.get(); }

    // --- damage for the renderer
    void addDamage(const Rect& r);
    std::vector<Rect> takeDamage();

    // Tree bookkeeping, called as objects join and leave the stage.
    void adoptObject(DisplayObject& o);
    void forgetObject(DisplayObject& o);

  private:
    void updateDrag();
    void updateOver(bool fromMove);
    std::vector<std::shared_ptr<DisplayObject>> chainOf(DisplayObject* o) const;
    void sendPointer(DisplayObject* target, const char* type, bool bubbles,
                     DisplayObject* related = nullptr);

    double m_width, m_height, m_frameRate;
    ScaleMode m_scaleMode = ScaleMode::ExactFit;
    bool m_fullScreen = false;
    Point m_pointer{-1, -1};
    bool m_pressed = false;
    bool m_pointerKnown = false;
    bool m_cursorVisible = true;
    bool m_cursorForced = false;
    std::weak_ptr<DisplayObject> m_over;
    // m_over and its ancestors when it became the over object: the roll area the pointer is in,
    // kept so it can be left even after m_over has gone from the tree.
    std::vector<std::weak_ptr<DisplayObject>> m_overChain;
    std::weak_ptr<DisplayObject> m_downTarget;
    struct Drag {
        std::shared_ptr<Container> object;
        bool lockCenter = false;
        Point offset;  // registration point minus pointer, in the parent's space
    } m_drag;
    std::vector<Rect> m_damage;
};

}  // namespace rt
