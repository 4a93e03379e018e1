#include "scenes/TaskDragTapScene.h"

namespace sudrovan {

TaskDragTapScene::TaskDragTapScene(std::shared_ptr<const rt::Timeline> timeline)
    : DragToTargetScene(std::move(timeline)) {
    // Only its parts answer the pointer; the opening plays by itself.
    onFrame(1, [this] { setMouseEnabled(false); });
    onFrame(DRAG, [this] { onOneTargetDownUp("aa", "gensui2"); });
    onFrame(FIRST_TAP, [this] { onGoToTimeline("a"); });
    onFrame(SECOND_TAP, [this] { onGoToTimeline("a"); });
    onFrame(FRAMES, [this] { finish(); });
}

}  // namespace sudrovan
