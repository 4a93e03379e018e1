/*
 * Shows the chosen vehicle's last task and brings the next button up once END_OK is heard on this
 * clip. start() picks the frame and hooks the buttons; distory() undoes this, ends the child and
 * moves on.
 */
#include "scenes/VehicleTaskClip.h"

#include "runtime/events/EventTypes.h"
#include "scenes/ChildScene.h"
#include "scenes/PointerTool.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/GameType.h"

namespace sudrovan {

VehicleTaskClip::VehicleTaskClip(std::shared_ptr<const rt::Timeline> timeline)
    : rt::Clip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
    m_removed = rt::listen(*this, rt::events::REMOVED_FROM_STAGE, [this](rt::Event& e) {
        if (e.target() == this)
            unhook();
    });
}

void VehicleTaskClip::start() {
    m_self = std::static_pointer_cast<VehicleTaskClip>(shared_from_this());
    m_live = true;
    gotoAndStop(DataVo::petNo);
    auto self = m_self;
    m_buttons.attach(parent(), [self] {
        if (auto s = self.lock())
            s->distory();
    });
    m_endOK = rt::listen(*this, ChildScene::END_OK, [this] {
        m_buttons.showNext();
        m_endOK.reset();
    });
}

void VehicleTaskClip::unhook() {
    m_buttons.release();
    m_endOK.reset();
}

void VehicleTaskClip::distory() {
    if (!m_live)
        return;
    m_live = false;
    // Holds the clip until the end of the call, in case askForNextStep drops its last owner;
    // m_live is already false, so a nested call returns at once.
    auto keep = m_self.lock();
    pointerTool::showSystemPointer();
    unhook();
    if (auto mc = std::dynamic_pointer_cast<ChildScene>(getChildByName("mc")))
        mc->distory();
    m_self.reset();
    askForNextStep();
}

}  // namespace sudrovan
