/*
 * Turns to the vehicle's frame and waits for its child scene to report END_OK, which shows the
 * next button.
 */
#include "scenes/SirenRepairClip.h"

#include "scenes/DragToTargetScene.h"
#include "webgame/DataVo.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

SirenRepairClip::SirenRepairClip(std::shared_ptr<const rt::Timeline> timeline)
    : SceneClip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
}

void SirenRepairClip::start() {
    // Turning to vehicle 1 enters frame 1 again.
    if (!begin())
        return;
    gotoAndStop(DataVo::petNo);
    // Dropped after the first report, so the button is shown once.
    m_endOK = rt::listen(*this, DragToTargetScene::END_OK, [this] {
        showNext();
        m_endOK.reset();
    });
}

void SirenRepairClip::release() {
    // The scene may be left in the middle of a work animation, before the frame that stops this
    // sound.
    MusicController::getInstance().stopSound("Caluo");
    m_endOK.reset();
    if (auto mc = part<DragToTargetScene>("mc"))
        mc->distory();
}

}  // namespace sudrovan
