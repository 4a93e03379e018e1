/*
 * Two frame scripts carry the scene: the first starts the engine sound, picks the vehicle and
 * hooks up the buttons, the last halts the drive and offers the next step. The state goes from
 * Waiting to Live to Ended and never back, so replaying the first frame starts nothing twice.
 * Leaving by button and being taken off the stage share the same cleanup.
 */
#include "scenes/DriveClip.h"

#include "runtime/events/EventTypes.h"
#include "webgame/DataVo.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

DriveClip::DriveClip(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
    addFrameScript(LAST_FRAME - 1, [this] { arrive(); });
}

void DriveClip::start() {
    if (m_state != State::Waiting)
        return;
    m_state = State::Live;
    MusicController::getInstance().playSound(ENGINE);
    // Taken here because shared_from_this cannot be used in a constructor.
    m_self = std::static_pointer_cast<DriveClip>(shared_from_this());
    if (auto mc = std::dynamic_pointer_cast<rt::Clip>(getChildByName("mc")))
        mc->gotoAndStop(DataVo::petNo);
    // Taken away without its teardown: the hum must not outlive the scene.
    m_removed = attachScene(m_buttons, m_self.lock(), &DriveClip::release);
}

void DriveClip::arrive() {
    stop();
    if (m_state != State::Live)
        return;
    m_buttons.showNext();
    MusicController::getInstance().stopSound(ENGINE);
}

void DriveClip::release() {
    stop();
    MusicController::getInstance().stopSound(ENGINE);
    if (auto mc = std::dynamic_pointer_cast<rt::Container>(getChildByName("mc")))
        if (mc->numChildren() > 0)
            if (auto vehicle = std::dynamic_pointer_cast<rt::Clip>(mc->getChildAt(0)))
                vehicle->stop();
    m_buttons.release();
}

void DriveClip::distory() {
    if (m_state != State::Live)
        return;
    m_state = State::Ended;
    auto keep = m_self.lock();
    release();
    // Dropped before the request goes out, so that a removal caused by it does not run the cleanup
    // again.
    m_removed.reset();
    m_self.reset();
    askForNextStep();
}

}  // namespace sudrovan
