#include "scenes/TaskDragTapScene.h"

#include "webgame/common/FeedbackSound.h"

namespace sudrovan {

TaskDragTapScene::TaskDragTapScene(std::shared_ptr<const rt::Timeline> timeline)
    : DragToTargetScene(std::move(timeline)) {
    // Only its parts answer the pointer; the opening plays by itself.
    onFrame(1, [this] { setMouseEnabled(false); });
    onFrame(DRAG, [this] { onOneTargetDownUp("aa", "gensui2"); });
    // The mended radio is switched on, then the siren.
    onFrame(FIRST_TAP, [this] { onGoToTimeline("a", FeedbackSound::RADIO); });
    onFrame(SECOND_TAP, [this] { onGoToTimeline("a", FeedbackSound::SIREN_WHOOP); });
    onFrame(FRAMES, [this] { finish(); });
}

}  // namespace sudrovan
