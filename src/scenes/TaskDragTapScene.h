#pragma once
// A last task of `VehicleTaskClip` (as its child "mc"): after an opening animation the player
// carries the tool "gensui2" from where the piece "aa" stands onto "hit", then taps "a" twice,
// each tap letting the work animation go on. Ends on frame 109 with "endOK".
#include "scenes/DragToTargetScene.h"

namespace sudrovan {

class TaskDragTapScene : public DragToTargetScene {
  public:
    static constexpr int FRAMES = 109;
    static constexpr int DRAG = 41, FIRST_TAP = 45, SECOND_TAP = 70;

    explicit TaskDragTapScene(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "TaskDragTapScene"; }
};

}  // namespace sudrovan
