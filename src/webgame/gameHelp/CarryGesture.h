#pragma once
// How a child moves a piece onto its target: by dragging it there, or by a tap on the piece (it
// is picked up and stays with the finger) and then a tap on the target. The target is reached
// when the pointer is over its shape while the piece is held: on the way (each frame) or only
// where it is let go, as the owner chooses. Let go anywhere else, or tapped elsewhere once
// carried, the piece goes home and the gesture waits again. A press on the target before the
// piece wobbles the piece: that is what to take first.
//
// The owner does the looks through its hooks (following the pointer, sounds, going home); the
// gesture only listens and decides. A hook may end the owner, gesture and all.
#include <functional>
#include <memory>

#include "runtime/core/Geometry.h"
#include "runtime/display/Container.h"
#include "runtime/events/Subscription.h"

namespace sudrovan {

class CarryGesture {
  public:
    // A release this close to its press, in stage pixels, is a finger's tap, not a drag.
    static constexpr double TAP_SLOP = 16;
    enum class Reach { OnTheWay, WhereLetGo };
    struct Hooks {
        std::function<void()> pickUp;   // the piece was pressed: it should follow the pointer
        std::function<void()> reached;  // over the target: the gesture is over
        std::function<void()> goHome;   // let go elsewhere: back to its rest; armed still
        // The target pressed first; left out, the piece wobbles.
        std::function<void()> notYet = {};
    };

    // Waits for a press on `piece` (on a stage) to carry it onto `target`.
    void arm(const std::shared_ptr<rt::Container>& piece,
             const std::shared_ptr<rt::DisplayObject>& target, Reach reach, Hooks hooks);
    // Listens no more; calls no hook.
    void disarm();

    bool armed() const { return m_piecePress.active(); }
    // Pressed, or picked up by a tap and carried.
    bool holding() const { return m_state != State::Waiting; }
    bool carried() const { return m_state == State::Carried; }

  private:
    enum class State { Waiting, Held, Carried };

    void onPiecePress();
    void onStagePress();
    void onRelease();
    void onTick();
    bool overTarget() const;
    void reach();
    void letGo();

    std::weak_ptr<rt::Container> m_piece;
    std::weak_ptr<rt::DisplayObject> m_target;
    std::weak_ptr<rt::DisplayObject> m_stage;
    Reach m_reach = Reach::OnTheWay;
    Hooks m_hooks;
    State m_state = State::Waiting;
    rt::Point m_pressAt;

    rt::Subscription m_piecePress;
    rt::Subscription m_stagePress;
    rt::SubscriptionSet m_holding;  // the release and the frame ticks while held
};

}  // namespace sudrovan
