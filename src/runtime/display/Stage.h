#pragma once
// The top of the display tree: stage size and rate, pointer routing (target, over/out, roll,
// click), the system cursor, drags, and the damage the renderer must repaint. It also holds the
// services of the tree, which every object on it reaches through its stage: the clock's timers,
// the tweens, the random source, the platform services, the queue of results from other threads,
// the objects that listen for each frame and the frame scripts still to run. Owned by the
// application that drives it.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/core/MainThreadQueue.h"
#include "runtime/display/Container.h"
#include "runtime/services/Platform.h"
#include "runtime/time/Random.h"
#include "runtime/time/Scheduler.h"
#include "runtime/tween/Tweens.h"

namespace rt {

class Clip;

enum class ScaleMode { ExactFit, ShowAll, NoBorder, NoScale };

class Stage : public Container {
  public:
    Stage(double width, double height, double frameRate);
    ~Stage() override;
    std::string typeName() const override { return "Stage"; }

    double stageWidth() const { return m_width; }
    double stageHeight() const { return m_height; }
    double frameRate() const { return m_frameRate; }
    void setFrameRate(double fps) { m_frameRate = fps; }
    ScaleMode scaleMode() const { return m_scaleMode; }
    void setScaleMode(ScaleMode m) { m_scaleMode = m; }
    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool v) { m_fullScreen = v; }

    // --- services of the tree
    Scheduler& scheduler() { return m_scheduler; }
    Tweens& tweens() { return m_tweens; }
    Random& random() { return m_random; }
    Platform& platform() { return m_platform; }
    // Where work on other threads hands its results back to the frame loop.
    MainThreadQueue& mainQueue() { return m_mainQueue; }
    // Milliseconds since start, on the clock the timers and tweens run on.
    double now() const { return m_scheduler.now(); }
    // Drops every timer, tween, frame listener and frame script still held: the run is over.
    void close();

    // --- frames
    // An object listening for ENTER_FRAME; it gets one each frame, in the order objects began to
    // listen, until it stops listening or goes (even off the stage, once it has been on it).
    void registerEnterFrame(std::weak_ptr<DisplayObject> object);
    void dispatchEnterFrame();
    // A clip that came on the stage with its frame script still to run.
    void queuePendingScript(std::weak_ptr<Clip> clip);
    void runPendingScripts();

    // --- pointer input, in stage pixels (one pointer: mouse and touch alike)
    void pointerMove(Point p);
    void pointerDown(Point p);
    void pointerUp(Point p);
    // Ends the press under way as a release over nothing, away from every target: what the press
    // started (a drag, a pull, a piece carried since a tap) ends now. For an overlay that comes up
    // mid-gesture and keeps the real release from the game below. No click follows.
    void cancelPress();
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
    // Clips on the stage that made the children of a frame they are about to enter ahead
    // (`Clip::prepareFrame`): the renderer draws those children's pictures in spare time.
    void noteComingSoon(std::weak_ptr<Clip> clip) { m_comingSoon.push_back(std::move(clip)); }
    std::vector<std::weak_ptr<Clip>> takeComingSoon() { return std::exchange(m_comingSoon, {}); }

    // Tree bookkeeping, called as objects join and leave the stage.
    void adoptObject(DisplayObject& o);
    void forgetObject(DisplayObject& o);

    // The clips below the stage, parents before their children, each parent's in child order:
    // the order they play in. Kept while the tree keeps its shape; a list handed out stays as it
    // was (and keeps its clips) for as long as it is held.
    using ClipList = std::vector<std::shared_ptr<Clip>>;
    std::shared_ptr<const ClipList> clips();

    // --- changes, so that what is worked out from the tree can be kept until it changes
    // Children added, removed or reordered anywhere below the stage.
    void noteTreeChange() {
        ++m_treeVersion;
        ++m_sceneVersion;
        ++m_playVersion;
        // Let go at once: the list must not keep clips alive that have left the stage.
        m_clips.reset();
    }
    // Only the tree's shape and its names: what a look-up by name finds stays found until it
    // changes.
    uint64_t treeVersion() const { return m_treeVersion; }
    void noteRename() { ++m_treeVersion; }
    // Anything that can change which object is under a point: the tree, placement, visibility,
    // drawing, masks, input flags.
    uint64_t sceneVersion() const { return m_sceneVersion; }
    void noteSceneChange() { ++m_sceneVersion; }
    // Which of the clips play may have changed: a clip on the stage started or stopped, or the
    // tree changed.
    uint64_t playVersion() const { return m_playVersion; }
    // Clips that started playing on the stage, counted.
    uint64_t playStarts() const { return m_playStarts; }
    void notePlayChange(bool started) {
        ++m_playVersion;
        if (started)
            ++m_playStarts;
    }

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
    // Where and against which scene the over object was last looked for: a still pointer over an
    // unchanged scene is over the same object.
    Point m_overTestedAt{-1, -1};
    uint64_t m_overTestedScene = 0;
    bool m_overTested = false;
    struct Drag {
        std::shared_ptr<Container> object;
        bool lockCenter = false;
        Point offset;  // registration point minus pointer, in the parent's space
    } m_drag;
    std::vector<Rect> m_damage;
    Scheduler m_scheduler;
    Tweens m_tweens;
    Random m_random;
    Platform m_platform;
    MainThreadQueue m_mainQueue;
    std::vector<std::weak_ptr<DisplayObject>> m_enterFrame;
    std::vector<std::weak_ptr<Clip>> m_pending;
    std::vector<std::weak_ptr<Clip>> m_comingSoon;
    std::shared_ptr<const ClipList> m_clips;
    uint64_t m_treeVersion = 0;
    uint64_t m_sceneVersion = 0;
    uint64_t m_playVersion = 0;
    uint64_t m_playStarts = 0;
};

}  // namespace rt
