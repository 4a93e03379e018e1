#pragma once
// The siren repair's work, one per vehicle frame of `SirenRepairClip` (as its child "mc"): the
// player drags the tool "gensui2" onto the siren, the new lamp "aa" into its socket and the tool
// again; the clip's work animations between play "Caluo". Ends on frame 69 with "endOK".
#include "scenes/DragToTargetScene.h"

namespace sudrovan {

class SirenDragScene : public DragToTargetScene {
  public:
    static constexpr int FRAMES = 69;
    // The waiting frames and the two work animations.
    static constexpr int FIRST_TOOL = 1, LAMP = 36, SECOND_TOOL = 38;
    static constexpr int FIRST_WORK = 2, FIRST_WORK_END = 35;
    static constexpr int SECOND_WORK = 39, SECOND_WORK_END = 68;

    explicit SirenDragScene(std::shared_ptr<const rt::Timeline> timeline);
    std::string typeName() const override { return "SirenDragScene"; }
};

}  // namespace sudrovan
