/*
 * Lets the player change two wheels, one after the other, through a single work clip. setUp()
 * waits for the start button, onStart() opens the wheels to taps, onWheel() sends the work clip to
 * its first job, and that clip's END_OK brings control back to onWorkDone(). m_changing is set
 * from the tap until that event and locks out the other wheel, while m_tipArr keeps the hints of
 * the wheels not yet chosen.
 */
#include "scenes/WheelChangeClip.h"

#include "runtime/events/EventTypes.h"
#include "scenes/WheelWorkClip.h"
#include "webgame/DataVo.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/PressAnswer.h"

namespace sudrovan {

namespace {
const std::vector<std::string> kWheels{"a1", "a2"};
const std::vector<std::string> kWheelTips{"tip1", "tip2"};
}  // namespace

WheelChangeClip::WheelChangeClip(std::shared_ptr<const rt::Timeline> timeline)
    : SceneClip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
    for (int f = 1; f < totalFrames(); ++f)
        addFrameScript(f, [this] { setUp(); });
}

std::shared_ptr<rt::Clip> WheelChangeClip::work() const {
    return part<rt::Clip>("mc");
}

void WheelChangeClip::start() {
    // Vehicle 1 is frame 1: turning to it enters this frame again.
    if (!begin())
        return setUp();
    m_wheelsLeft = WHEELS;
    m_tipArr = kWheelTips;
    gotoAndStop(DataVo::petNo);
    // For vehicle 3 the script of frame 3 has run setUp() by arrival. Vehicle 1 stays on this
    // frame, so it is set up directly.
    if (currentFrame() == 1)
        setUp();
}

void WheelChangeClip::setUp() {
    stop();
    if (auto aaa = part<rt::Container>("aaa")) {
        aaa->setButtonMode(true);
        m_startClick = rt::listen(*aaa, rt::events::CLICK, [this] { onStart(); });
    }
    if (auto mc = work()) {
        mc->setVisible(false);
        mc->gotoAndStop(WheelWorkClip::WAIT);
        // The close-up is what a wheel's tap shows: made and drawn while the scene is looked at.
        mc->prepareFrame(WheelWorkClip::BOLTS_OFF);
        // onStart() makes the work clip visible before a wheel is chosen; closed to the pointer,
        // it cannot take the taps meant for the wheels.
        mc->setMouseEnabled(false);
        mc->setMouseChildren(false);
        m_endOk = rt::listen(*mc, WheelWorkClip::END_OK, [this] { onWorkDone(); });
    }
    for (const auto& name : kWheels)
        if (auto wheel = part<rt::Clip>(name))
            wheel->gotoAndStop(TO_CHANGE);
    showHints(false);
}

void WheelChangeClip::showHints(bool shown) {
    for (const auto& name : m_tipArr)
        if (auto tip = part(name))
            tip->setVisible(shown);
}

void WheelChangeClip::onStart() {
    m_startClick.reset();
    pressAnswer::answer(part("aaa"), FeedbackSound::PICK_UP);
    if (auto tip = part("tip"))
        tip->setVisible(false);
    if (auto mc = work())
        mc->setVisible(true);
    for (const auto& name : kWheels)
        if (auto wheel = part<rt::Container>(name)) {
            wheel->setButtonMode(true);
            wheel->setMouseChildren(false);
            m_wheelClicks.listen(*wheel, rt::events::CLICK, [this, name] { onWheel(name); });
        }
    showHints(true);
}

void WheelChangeClip::onWheel(const std::string& name) {
    auto wheel = part<rt::Clip>(name);
    // One wheel at a time: a tap on the other wheel during the work would leave the first one
    // without its handler and the scene without an end.
    if (!wheel || wheel->currentFrame() != TO_CHANGE || m_changing) {
        if (wheel && !m_changing)
            pressAnswer::notYet(wheel);
        return;
    }
    pressAnswer::answer(wheel, FeedbackSound::TAP);
    // A tap on "a2" gives "tip2". With that name erased from m_tipArr, the hint stays hidden when
    // onWorkDone() shows the remaining ones.
    const std::string tip = "tip" + name.substr(1);
    if (auto t = part(tip))
        t->setVisible(false);
    std::erase(m_tipArr, tip);
    showHints(false);
    m_wheelClicks.remove(*wheel, rt::events::CLICK);
    m_changing = wheel;
    if (auto mc = work()) {
        mc->gotoAndStop(WheelWorkClip::BOLTS_OFF);
        // The script of the wait frame turns the work clip's mouse input off, so it is turned on
        // after the jump away from there.
        mc->setMouseEnabled(true);
        mc->setMouseChildren(true);
    }
}

void WheelChangeClip::onWorkDone() {
    --m_wheelsLeft;
    if (auto mc = work()) {
        // Going back to WAIT also runs that frame's script, which closes the work clip to the
        // pointer until the next wheel is tapped.
        mc->gotoAndStop(WheelWorkClip::WAIT);
        if (m_wheelsLeft > 0)
            mc->prepareFrame(WheelWorkClip::BOLTS_OFF);
    }
    if (m_changing)
        m_changing->gotoAndStop(CHANGED);
    m_changing.reset();
    showHints(true);
    // The count goes from 2 to 1 after the first wheel and to 0 after the second, which ends the
    // scene's work.
    if (m_wheelsLeft <= 0) {
        showNext();
        m_endOk.reset();
    }
}

void WheelChangeClip::release() {
    MusicController::getInstance().stopSound("Caluo");
    m_startClick.reset();
    m_wheelClicks.clear();
    // This listener goes before the work clip is ended, so nothing sent from there can count as a
    // finished wheel.
    m_endOk.reset();
    if (auto mc = part<WheelWorkClip>("mc"))
        mc->distory();
    m_changing.reset();
}

}  // namespace sudrovan
