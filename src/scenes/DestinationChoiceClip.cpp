#include "scenes/DestinationChoiceClip.h"

#include <string>

#include "library/kit/vehicles/VehicleInfo.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "webgame/DataVo.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

namespace {
constexpr const char* ENGINE = "Kaiche";
}

DestinationChoiceClip::DestinationChoiceClip(std::shared_ptr<const rt::Timeline> timeline)
    : Clip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
    addFrameScript(CHOICE_FRAME - 1, [this] { setUpChoice(); });
}

int DestinationChoiceClip::rightPlace(int petNo) {
    return vehicleInfo(petNo).place;
}

void DestinationChoiceClip::start() {
    if (m_state != State::Waiting)
        return;
    m_state = State::Live;
    showSystemPointer();
    m_che = getChildByName("che");
    if (auto che = std::dynamic_pointer_cast<rt::Clip>(m_che))
        che->gotoAndStop(DataVo::petNo);
    m_self = std::static_pointer_cast<DestinationChoiceClip>(shared_from_this());
    // Taken away without its teardown: no arrival may be handled later.
    m_removed = attachScene(m_buttons, m_self.lock(), &DestinationChoiceClip::release);
}

void DestinationChoiceClip::setUpChoice() {
    if (m_state != State::Live)
        return;
    m_rightPlace = 0;
    m_busy = false;
    stop();
    m_rightPlace = rightPlace(DataVo::petNo);
    std::weak_ptr<DestinationChoiceClip> weak = m_self;
    for (int k = 1; k <= 3; ++k) {
        auto button =
            std::dynamic_pointer_cast<rt::Container>(getChildByName("aa" + std::to_string(k)));
        if (!button)
            continue;
        button->setButtonMode(true);
        m_choices.listen(*button, rt::events::CLICK, [weak, k] {
            if (auto s = weak.lock())
                s->choose(k);
        });
    }
    m_chosenRight = false;
    m_chosen.reset();
}

std::shared_ptr<rt::Clip> DestinationChoiceClip::placeClip(int place) const {
    auto a = std::dynamic_pointer_cast<rt::Container>(getChildByName("a" + std::to_string(place)));
    return a ? std::dynamic_pointer_cast<rt::Clip>(a->getChildByName("mc")) : nullptr;
}

void DestinationChoiceClip::choose(int place) {
    if (m_busy || m_state != State::Live)
        return;
    m_busy = true;
    m_chosen = placeClip(place);
    m_chosenRight = place == m_rightPlace;
    if (!m_che || !stage())
        return;
    MusicController::getInstance().playSound(ENGINE);
    m_drive =
        stage()->tweens().to(m_che, DRIVE_SECONDS, {{"x", PLACE_X[static_cast<size_t>(place)]}},
                             {.onComplete = [this] { arrive(); }});
}

void DestinationChoiceClip::arrive() {
    if (m_state != State::Live)
        return;
    MusicController::getInstance().stopSound(ENGINE);
    m_che->setVisible(false);
    if (m_chosen)
        m_chosen->gotoAndStop(m_chosenRight ? RIGHT : WRONG);
    if (!stage())
        return;
    const bool right = m_chosenRight;
    m_timer = stage()->scheduler().setTimeout(
        [this, right] {
            if (right)
                distory();
            else
                backToWait();
        },
        RESULT_MS);
}

void DestinationChoiceClip::backToWait() {
    m_che->setX(WAIT_X);
    m_che->setVisible(true);
    m_busy = false;
    if (m_chosen)
        m_chosen->gotoAndStop(IDLE);
}

void DestinationChoiceClip::release() {
    m_timer.reset();
    m_drive.reset();
    MusicController::getInstance().stopSound(ENGINE);
    if (currentFrame() != CHOICE_FRAME)
        stop();  // the introduction was cut short
    m_choices.clear();
    m_buttons.release();
}

void DestinationChoiceClip::distory() {
    if (m_state != State::Live)
        return;
    m_state = State::Ended;
    auto keep = m_self.lock();
    release();
    m_removed.reset();
    m_self.reset();
    askForNextStep();
}

}  // namespace sudrovan
