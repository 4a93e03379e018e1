/*
 * Sets up a tap, a drag and a second tap on fixed frames of the timeline; the inherited handlers
 * run these steps, and arriving at the last frame calls finish().
 */
#include "scenes/TaskTapDragScene.h"

#include "webgame/common/FeedbackSound.h"

namespace sudrovan {

TaskTapDragScene::TaskTapDragScene(std::shared_ptr<const rt::Timeline> timeline)
    : DragToTargetScene(std::move(timeline)) {
    onFrame(FIRST_TAP, [this] {
        // Only its parts answer the pointer.
        setMouseEnabled(false);
        onGoToTimeline("a", FeedbackSound::DOOR);
    });
    onFrame(DRAG, [this] { onOneTargetDownUp("aa"); });
    onFrame(SECOND_TAP, [this] { onGoToTimeline("a", FeedbackSound::DOOR); });
    onFrame(FRAMES, [this] { finish(); });
}

}  // namespace sudrovan
