/*
 * Turns to the chosen vehicle's task and waits for its END_OK, which shows the next button once.
 * On release the listener goes before the child task is ended.
 */
#include "scenes/VehicleTaskClip.h"

#include "scenes/ChildScene.h"
#include "webgame/DataVo.h"

namespace sudrovan {

VehicleTaskClip::VehicleTaskClip(std::shared_ptr<const rt::Timeline> timeline)
    : SceneClip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
}

void VehicleTaskClip::start() {
    if (!begin())
        return;
    gotoAndStop(DataVo::petNo);
    m_endOK = rt::listen(*this, ChildScene::END_OK, [this] {
        showNext();
        m_endOK.reset();
    });
}

void VehicleTaskClip::release() {
    m_endOK.reset();
    if (auto mc = part<ChildScene>("mc"))
        mc->distory();
}

}  // namespace sudrovan
