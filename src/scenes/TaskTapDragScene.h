#pragma once
// A last task of `VehicleTaskClip` (as its child "mc"): the player taps "a", carries the piece
// "aa" itself onto "hit" (where it goes in and is hidden), and taps "a" again for the closing
// animation. Ends on frame 40 with "endOK".
#include "scenes/DragToTargetScene.h"

namespace sudrovan {

class TaskTapDragScene : public DragToTargetScene {
  public:
    static constexpr int FRAMES = 40;
    static constexpr int FIRST_TAP = 1, DRAG = 3, SECOND_TAP = 5;

    explicit TaskTapDragScene(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "TaskTapDragScene"; }
};

}  // namespace sudrovan
