/*
 * Shows the chosen vehicle's frame, waits for the child scene's END_OK and then offers the next
 * button. start() sets itself up once; distory() undoes that, ends the child "mc" as well and asks
 * for the next step last.
 */
#include "scenes/SirenRepairClip.h"

#include "scenes/DragToTargetScene.h"
#include "webgame/DataVo.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

SirenRepairClip::SirenRepairClip(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
}

void SirenRepairClip::start() {
    // Turning to vehicle 1 enters frame 1 again.
    if (m_started)
        return;
    m_started = true;
    m_self = std::static_pointer_cast<SirenRepairClip>(shared_from_this());
    gotoAndStop(DataVo::petNo);
    showSystemPointer();
    m_buttons.attach(parent(), [self = m_self] {
        if (auto s = self.lock())
            s->distory();
    });
    // The subscription drops itself at the first END_OK, so showNext() runs once.
    m_endOK = rt::listen(*this, DragToTargetScene::END_OK, [this] {
        m_buttons.showNext();
        m_endOK.reset();
    });
}

void SirenRepairClip::distory() {
    // Fails to lock once m_self is reset below, which ends a repeated call here; otherwise it
    // holds the clip until the method returns.
    auto keep = m_self.lock();
    if (!keep)
        return;
    MusicController::getInstance().stopSound("Caluo");
    showSystemPointer();
    m_buttons.release();
    m_endOK.reset();
    if (auto mc = std::dynamic_pointer_cast<DragToTargetScene>(getChildByName("mc")))
        mc->distory();
    m_self.reset();
    askForNextStep();
}

}  // namespace sudrovan
