/*
 * Lets the player send the current vehicle to one of three places. The clip plays up to
 * CHOICE_FRAME, where it stops and listens to the buttons; choose() drives the vehicle there,
 * arrive() shows the result, and after a pause the scene either ends or backToWait() opens the
 * choice again. m_busy shuts out further presses from the choice until that return.
 */
#include "scenes/DestinationChoiceClip.h"

#include <string>

#include "library/kit/vehicles/VehicleInfo.h"
#include "runtime/events/EventTypes.h"
#include "webgame/DataVo.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {

namespace {
constexpr const char* ENGINE = "Kaiche";
}

DestinationChoiceClip::DestinationChoiceClip(std::shared_ptr<const rt::Timeline> timeline)
    : SceneClip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
    // Frame scripts are indexed from 0 while frames count from 1.
    addFrameScript(CHOICE_FRAME - 1, [this] { setUpChoice(); });
}

int DestinationChoiceClip::rightPlace(int petNo) {
    return vehicleInfo(petNo).place;
}

void DestinationChoiceClip::start() {
    if (!begin())
        return;
    m_che = part("che");
    if (auto che = std::dynamic_pointer_cast<rt::Clip>(m_che))
        che->gotoAndStop(DataVo::petNo);
}

void DestinationChoiceClip::setUpChoice() {
    if (!live())
        return;
    m_rightPlace = 0;
    m_busy = false;
    stop();
    m_rightPlace = rightPlace(DataVo::petNo);
    for (int k = 1; k <= 3; ++k) {
        auto button = part<rt::Container>("aa" + std::to_string(k));
        if (!button)
            continue;
        button->setButtonMode(true);
        m_choices.listen(*button, rt::events::CLICK, [this, k] { choose(k); });
    }
    m_chosenRight = false;
    m_chosen.reset();
}

std::shared_ptr<rt::Clip> DestinationChoiceClip::placeClip(int place) const {
    auto a = part<rt::Container>("a" + std::to_string(place));
    return a ? a->part<rt::Clip>("mc") : nullptr;
}

void DestinationChoiceClip::choose(int place) {
    if (m_busy || !live())
        return;
    m_busy = true;
    m_chosen = placeClip(place);
    m_chosenRight = place == m_rightPlace;
    if (!m_che || !stage())
        return;
    MusicController::getInstance().playSound(ENGINE);
    // The place is 1 to 3, from the button loop, and indexes PLACE_X as it is, without subtracting
    // one.
    tween(m_che, DRIVE_SECONDS, {{"x", PLACE_X[static_cast<size_t>(place)]}},
          {.onComplete = [this] { arrive(); }});
}

void DestinationChoiceClip::arrive() {
    if (!live())
        return;
    MusicController::getInstance().stopSound(ENGINE);
    // The vehicle vanishes as the place's clip turns to its result; only backToWait() shows it
    // again.
    m_che->setVisible(false);
    if (m_chosen)
        m_chosen->gotoAndStop(m_chosenRight ? RIGHT : WRONG);
    const bool right = m_chosenRight;
    // The pause carries its own copy of the result, so its outcome is settled on arrival.
    after(RESULT_MS, [this, right] {
        if (right)
            distory();
        else
            backToWait();
    });
}

// Undoes a wrong choice: the vehicle returns to its waiting spot, the buttons answer again and the
// place drops its result.
void DestinationChoiceClip::backToWait() {
    m_che->setX(WAIT_X);
    m_che->setVisible(true);
    m_busy = false;
    if (m_chosen)
        m_chosen->gotoAndStop(IDLE);
}

void DestinationChoiceClip::release() {
    // A drive may be cut off before arrive() has stopped the engine sound.
    MusicController::getInstance().stopSound(ENGINE);
    if (currentFrame() != CHOICE_FRAME)
        stop();  // the introduction was cut short
    m_choices.clear();
}

}  // namespace sudrovan
