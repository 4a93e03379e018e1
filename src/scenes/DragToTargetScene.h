#pragma once
// A scene clip in which the player drags a piece (or a tool picked up from where the piece
// stands) onto the target "hit", or taps a child, and the clip's own animation then shows the
// work up to the next waiting frame. Ends stopped on its last frame with "endOK" on its parent.
// Owned by the display tree (its host's vehicle frame); the host calls `distory` when it leaves.
//
// How a scene uses it: derive, and install one frame script per waiting frame in the
// constructor; frames without a script play on.
//
//     MyScene::MyScene(std::shared_ptr<const rt::Timeline> t) : DragToTargetScene(std::move(t)) {
//         onFrame(1, [this] { onOneTargetDownUp("aa", "gensui2"); });  // drag the tool
//         onFrame(5, [this] { onGoToTimeline("a"); });                 // tap "a" to go on
//         onFrame(9, [this] { finish(); });                            // stop, "endOK"
//     }
//
// The drop is decided on the frame ticks of the drag, as soon as the pointer is over the shape
// of "hit" (or where it is let go): the clip then plays on from the next frame. A release
// anywhere else sends the item home and leaves the drag armed. A tap on the piece picks it up
// instead: it stays with the pointer, and a tap on "hit" puts it there (`CarryGesture`). While
// the piece rests, its hint "tip" shows the way from the piece to "hit" (`DragPathHint`).
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Geometry.h"
#include "runtime/display/Clip.h"
#include "runtime/events/Subscription.h"
#include "scenes/ChildScene.h"
#include "webgame/gameHelp/CarryGesture.h"
#include "webgame/gameHelp/DragPathHint.h"

namespace sudrovan {

class DragToTargetScene : public rt::Clip, public ChildScene {
  public:
    explicit DragToTargetScene(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "DragToTargetScene"; }

    // Stops the clip and arms a drag of `piece` (or of `follower`, pressed through the piece)
    // onto "hit". A missing piece is logged and arms nothing.
    void onOneTargetDownUp(const std::string& piece, const std::string& follower = "");
    // Stops the clip; the next press on `child` lets it play on from the current frame.
    // `sound` answers the tap (a name of the sound library).
    void onGoToTimeline(const std::string& child, const char* sound = "tap");
    // "tip" shown, "tip2" the opposite, "<piece>_shadow" shown; missing ones are skipped.
    void setTipShadow(const std::string& piece, bool shown);
    // Ends a drag and every listener, shows the system pointer and stops the clip where it is.
    // Bears being called twice.
    void distory() override;

    // --- what the scene is doing (hosts, tests)
    bool dragging() const { return m_current != nullptr; }
    bool armed() const { return m_carry.armed(); }
    bool awaitingTap() const { return m_tap.active(); }

  protected:
    // Installs the script of `frame` (counted from 1).
    void onFrame(int frame, std::function<void()> script);
    // Stops the clip and dispatches "endOK" on the parent.
    void finish();

  private:
    void pickUp();
    void sendHome();
    void dropSucceeded();
    void sendFollowerHome();
    std::shared_ptr<rt::Container> childContainer(const std::string& name) const;
    // The stage it is on, or the one it was last on: its end may come after it has left.
    rt::Stage* theStage();

    std::string m_pieceName;
    std::shared_ptr<rt::Container> m_current;  // the piece while it is being dragged
    std::shared_ptr<rt::Container> m_follower;
    rt::Point m_pieceHome;
    int m_pieceDepth = 0;
    rt::Point m_followerHome;
    std::weak_ptr<rt::Stage> m_lastStage;

    CarryGesture m_carry;
    DragPathHint m_pathHint;
    rt::Subscription m_tap;
};

}  // namespace sudrovan
