/*
 * Lays the siren repair out along the clip's frames: drag steps at 1, 36 and 38, work animations
 * from 2 to 35 and 39 to 68, and the finish at 69. Each animation starts the sound on its first
 * frame and stops it on its last, so the waiting frames are quiet.
 */
#include "scenes/SirenDragScene.h"

#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

namespace {
constexpr const char* WORK_SOUND = "Caluo";
}

SirenDragScene::SirenDragScene(std::shared_ptr<const rt::Timeline> timeline)
    : DragToTargetScene(std::move(timeline)) {
    onFrame(FIRST_TOOL, [this] { onOneTargetDownUp("aa", "gensui2"); });
    onFrame(FIRST_WORK, [] { MusicController::getInstance().playSound(WORK_SOUND, -1); });
    onFrame(FIRST_WORK_END, [] { MusicController::getInstance().stopSound(WORK_SOUND); });
    // The lamp is itself the thing dragged, so no tool is named.
    onFrame(LAMP, [this] { onOneTargetDownUp("aa"); });
    onFrame(SECOND_TOOL, [this] { onOneTargetDownUp("aa", "gensui2"); });
    onFrame(SECOND_WORK, [] { MusicController::getInstance().playSound(WORK_SOUND, -1); });
    onFrame(SECOND_WORK_END, [] {
        MusicController::getInstance().stopSound(WORK_SOUND);
        // The new lamp lights up.
        MusicController::getInstance().playSound(FeedbackSound::SIREN_WHOOP, 1);
    });
    onFrame(FRAMES, [this] { finish(); });
}

}  // namespace sudrovan
