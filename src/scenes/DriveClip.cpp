#include "scenes/DriveClip.h"

#include "runtime/events/EventTypes.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/GameType.h"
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
    m_self = std::static_pointer_cast<DriveClip>(shared_from_this());
    if (auto mc = std::dynamic_pointer_cast<rt::Clip>(getChildByName("mc")))
        mc->gotoAndStop(DataVo::petNo);
    std::weak_ptr<DriveClip> weak = m_self;
    rt::Listener end = [weak](rt::Event&) {
        if (auto s = weak.lock())
            s->distory();
    };
    if (rt::Container* main = parent()) {
        m_next = main->getChildByName("btnNext");
        if (m_next) {
            m_next->setVisible(false);
            m_buttons.listen(*m_next, rt::events::CLICK, end);
        }
        if (auto skip = main->getChildByName("skipBtn")) {
            skip->setVisible(true);
            m_buttons.listen(*skip, rt::events::CLICK, end);
        }
    }
    // Taken away without its teardown: the hum must not outlive the scene.
    m_removed = rt::listen(*this, rt::events::REMOVED_FROM_STAGE, [weak] {
        if (auto s = weak.lock())
            s->release();
    });
}

void DriveClip::arrive() {
    stop();
    if (m_state != State::Live)
        return;
    if (m_next)
        m_next->setVisible(true);
    MusicController::getInstance().stopSound(ENGINE);
}

void DriveClip::release() {
    stop();
    MusicController::getInstance().stopSound(ENGINE);
    if (auto mc = std::dynamic_pointer_cast<rt::Container>(getChildByName("mc")))
        if (mc->numChildren() > 0)
            if (auto vehicle = std::dynamic_pointer_cast<rt::Clip>(mc->getChildAt(0)))
                vehicle->stop();
    m_buttons.clear();
    m_next.reset();
}

void DriveClip::distory() {
    if (m_state != State::Live)
        return;
    m_state = State::Ended;
    auto keep = m_self.lock();
    release();
    m_removed.reset();
    m_self.reset();
    API::eventListener().send(GameType::NEXT_GAME);
}

}  // namespace sudrovan
