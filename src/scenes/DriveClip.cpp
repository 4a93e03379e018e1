/*
 * Plays a drive with an engine sound from the first frame to the last, where the next button is
 * shown. release cuts the same sound and animation short if the scene ends earlier.
 */
#include "scenes/DriveClip.h"

#include "runtime/events/EventTypes.h"
#include "webgame/DataVo.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

DriveClip::DriveClip(std::shared_ptr<const rt::Timeline> timeline)
    : SceneClip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
    addFrameScript(LAST_FRAME - 1, [this] { arrive(); });
}

void DriveClip::start() {
    if (!begin())
        return;
    MusicController::getInstance().playSound(ENGINE);
    // petNo serves directly as a frame number of "mc".
    if (auto mc = part<rt::Clip>("mc"))
        mc->gotoAndStop(DataVo::petNo);
}

void DriveClip::arrive() {
    stop();
    if (!live())
        return;
    showNext();
    MusicController::getInstance().stopSound(ENGINE);
}

void DriveClip::release() {
    stop();
    MusicController::getInstance().stopSound(ENGINE);
    // Stopping this clip does not stop nested ones, so the vehicle's own animation is stopped
    // separately.
    if (auto mc = part<rt::Container>("mc"))
        if (mc->numChildren() > 0)
            if (auto vehicle = std::dynamic_pointer_cast<rt::Clip>(mc->getChildAt(0)))
                vehicle->stop();
}

}  // namespace sudrovan
