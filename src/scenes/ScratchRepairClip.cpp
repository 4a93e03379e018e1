/*
 * Runs the scratch repair as a cycle between two tools. A click picks a tool up into m_held, and
 * each pointer move is then judged by which tool that is and what lies under it. Tool B over a
 * scratch leads to treat, which puts B back and enables A; tool A over "hit" leads to rub and at
 * last to repaired, which puts A back and enables B. The tools' mouseEnabled flags therefore carry
 * the turn. start must run first, since it finds the tools and records their resting places.
 */
#include "scenes/ScratchRepairClip.h"

#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "scenes/SmallSceneClips.h"
#include "webgame/DataVo.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/PressAnswer.h"
#include "webgame/gameHelp/ShakeHelp.h"

namespace sudrovan {

namespace {
constexpr const char* RUB_SOUND = "Ca2";
const std::vector<std::string> kScratches{"aa1", "aa2", "aa3"};
const std::vector<std::string> kScratchTips{"tip1", "tip2", "tip3"};
}  // namespace

ScratchRepairClip::ScratchRepairClip(std::shared_ptr<const rt::Timeline> timeline)
    : SceneClip(std::move(timeline)) {
    addFrameScript(0, [this] { start(); });
    // Script indexes count from 0 and frames from 1, so with three frames the indexes 1 and 2
    // cover frames 2 and 3.
    for (int f = 1; f < totalFrames(); ++f)
        addFrameScript(f, [this] { hideScratchHints(); });
}

void ScratchRepairClip::start() {
    // Vehicle 1 is frame 1: turning to it enters this frame again.
    if (!begin()) {
        hideScratchHints();
        return;
    }
    m_tipArr = kScratchTips;
    gotoAndStop(DataVo::petNo);
    // Must follow the turn to the vehicle, because the tools and scratches are looked up by name
    // on its frame.
    setUpVehicle();
    m_needTotal = REPAIRS;
    m_needDone = 0;
    if (rt::Stage* s = stage()) {
        m_move = rt::listen(*s, rt::events::MOUSE_MOVE, [this](rt::Event& e) { onPointerMove(e); });
        m_notReady =
            rt::listen(*s, rt::events::MOUSE_DOWN, [this] { onPress(); }, {.useCapture = true});
    }
    hideScratchHints();
}

void ScratchRepairClip::setUpVehicle() {
    // Each pass ties a tool to its record and click subscription. The place and rotation are read
    // before any drag, so putBack can restore them.
    for (auto [rest, name, pick] :
         {std::tuple{&m_toolB, "toolb", &m_pickB}, std::tuple{&m_toolA, "toola", &m_pickA}}) {
        rest->tool = part<rt::Container>(name);
        if (!rest->tool)
            continue;
        rest->tool->setButtonMode(true);
        rest->tool->setMouseChildren(false);
        rest->at = {rest->tool->x(), rest->tool->y()};
        rest->rotation = rest->tool->rotation();
        *pick = rt::listen(*rest->tool, rt::events::CLICK, [this, rest] { pickUp(*rest); });
    }
    // Tool B has the first turn; treat enables tool A.
    if (m_toolA.tool)
        m_toolA.tool->setMouseEnabled(false);
    showChild("tipa", false);
    // With its children closed to the pointer, the scratch itself is the event target, and
    // onPointerMove can know it by its "aa" name.
    for (const auto& name : kScratches)
        if (auto scratch = part<rt::Container>(name))
            scratch->setMouseChildren(false);
}

void ScratchRepairClip::showChild(const char* name, bool shown) {
    if (auto c = part(name))
        c->setVisible(shown);
}

void ScratchRepairClip::showHints(const std::vector<std::string>& names, bool shown) {
    for (const auto& name : names)
        showChild(name.c_str(), shown);
}

void ScratchRepairClip::hideScratchHints() {
    showHints(kScratchTips, false);
}

void ScratchRepairClip::pickUp(ToolRest& rest) {
    if (m_held || !rest.tool)
        return;
    m_held = rest.tool;
    pressAnswer::answer(nullptr, FeedbackSound::PICK_UP);
    // The dragged tool lies under the pointer; if it took pointer events, it would be their target
    // in place of the scratch or zone below. putBack leaves it disabled, and the other tool's step
    // enables it again.
    m_held->setMouseEnabled(false);
    bringToTop(*m_held);
    m_held->startDrag(true);
    ShakeHelp::getInstance().setShakeData(m_held);
    // Tool B brings up the hints still in m_tipArr, those of scratches not yet treated.
    if (&rest == &m_toolB) {
        showChild("tipb", false);
        showHints(m_tipArr, true);
    } else {
        hideScratchHints();
        showChild("tipa", false);
    }
}

// The pad takes no presses until the filler has been used: a press on it is answered anyway.
void ScratchRepairClip::onPress() {
    const auto& pad = m_toolA.tool;
    rt::Stage* s = stage();
    // An enabled pad takes the click itself through pickUp, so only a visible, disabled one gets
    // the answer here.
    if (m_held || !pad || pad->mouseEnabled() || !pad->visibleOnStage() || !s)
        return;
    const rt::Point p = s->pointer();
    if (pad->hitTestPoint(p.x, p.y, true))
        pressAnswer::notYet(pad);
}

void ScratchRepairClip::putBack(ToolRest& rest) {
    ShakeHelp::getInstance().stop();
    if (!rest.tool)
        return;
    MusicController::getInstance().playSound(FeedbackSound::PUT_DOWN, 1);
    rest.tool->stopDrag();
    rest.tool->setPosition(rest.at.x, rest.at.y);
    rest.tool->setRotation(rest.rotation);
    if (m_held == rest.tool)
        m_held.reset();
}

void ScratchRepairClip::onPointerMove(rt::Event& event) {
    if (!m_held)
        return;
    auto* over = dynamic_cast<rt::DisplayObject*>(event.target());
    if (!over)
        return;
    // Keeps the clip alive to the end of the handler, should a call below drop its last owner.
    auto keep = shared_from_this();
    if (m_held == m_toolB.tool && over->name().find("aa") != std::string::npos) {
        if (auto* scratch = dynamic_cast<rt::Clip*>(over))
            treat(*scratch);
    } else if (m_held == m_toolA.tool && over->name() == "hit") {
        rub(*over);
    }
}

void ScratchRepairClip::treat(rt::Clip& scratch) {
    // Opens the scratch's children to the pointer, so that its "hit" zone can become the target
    // for tool A.
    scratch.setMouseChildren(true);
    scratch.gotoAndStop(ScratchMarkClip::TREATED);
    // The hint shares the digits after "aa": "aa2" gives "2" and so "tip2".
    const std::string tip = "tip" + scratch.name().substr(scratch.name().find("aa") + 2);
    showChild(tip.c_str(), false);
    std::erase(m_tipArr, tip);
    hideScratchHints();
    if (auto* holder = scratch.parent())
        holder->bringToTop(scratch);
    putBack(m_toolB);
    if (m_toolA.tool)
        m_toolA.tool->setMouseEnabled(true);
    showChild("tipa", true);
}

void ScratchRepairClip::rub(rt::DisplayObject& zone) {
    // From alpha 1, steps of 0.005 reach the floor of 0.1 after about 180 moves; the next move
    // finds it there and completes the repair.
    if (zone.alpha() <= FADE_FLOOR) {
        repaired(zone);
        return;
    }
    auto& music = MusicController::getInstance();
    // Started only when silent, or every move would start the squeak anew.
    if (!music.isActive(RUB_SOUND))
        music.playSound(RUB_SOUND, 1);
    zone.setAlpha(zone.alpha() - FADE_STEP);
}

void ScratchRepairClip::repaired(rt::DisplayObject& zone) {
    if (m_toolB.tool)
        m_toolB.tool->setMouseEnabled(true);
    showChild("tipb", true);
    if (m_toolA.tool)
        m_toolA.tool->setMouseEnabled(false);
    showChild("tipa", false);
    ++m_needDone;
    MusicController::getInstance().stopSound(RUB_SOUND);
    // The last repair takes back what was just set for another round: tool B is disabled again and
    // its hint hidden.
    if (m_needDone >= m_needTotal) {
        m_move.reset();
        showNext();
        if (m_toolB.tool)
            m_toolB.tool->setMouseEnabled(false);
        showChild("tipa", false);
        showChild("tipb", false);
    }
    zone.setAlpha(0);
    if (auto* scratch = dynamic_cast<rt::Clip*>(zone.parent()))
        scratch->gotoAndStop(ScratchMarkClip::REPAIRED);
    putBack(m_toolA);
}

void ScratchRepairClip::release() {
    m_move.reset();
    m_notReady.reset();
    m_pickA.reset();
    m_pickB.reset();
    ShakeHelp::getInstance().stop();
    // The tool is let go where it is; putBack would also play the put-down sound.
    if (m_held)
        m_held->stopDrag();
    m_held.reset();
    // The squeak of a last rub would go on over the next screen.
    MusicController::getInstance().stopSound(RUB_SOUND);
}

}  // namespace sudrovan
