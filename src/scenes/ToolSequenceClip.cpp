/*
 * Runs a long timeline as a chain of player actions. The constructor ties the phases to frames; a
 * phase stops the clip, waits for its gesture and then lets the timeline go on: by play() after a
 * tap or a stroke, frame by frame during a rub, by a jump to the next frame after a drag. m_tool,
 * m_rubSound and the swing kept by the ShakeHelp singleton are shared between phases, so a phase
 * takes over what the one before it left. release() can come in the middle of a phase and ends
 * what is still running.
 */
#include "scenes/ToolSequenceClip.h"

#include <algorithm>

#include "app/Tool.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventTypes.h"
#include "scenes/PointerTool.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/PressAnswer.h"
#include "webgame/gameHelp/ShakeHelp.h"
#include "webgame/utils/MathUtils.h"

namespace sudrovan {

namespace {

constexpr const char* RUB_SOUND = "Caluo";
constexpr const char* MOVE_OVER_SOUND = "popt";

// Gives null for a null pointer as well as for an object that is no clip, so callers test the
// result once.
std::shared_ptr<rt::Clip> asClip(const std::shared_ptr<rt::DisplayObject>& o) {
    return std::dynamic_pointer_cast<rt::Clip>(o);
}

// Stopping first makes a sound that is still running start again instead of sounding twice.
void playOnce(const char* name) {
    auto& music = MusicController::getInstance();
    music.stop(name);
    music.play(name, 1);
}

}  // namespace

ToolSequenceClip::ToolSequenceClip(std::shared_ptr<const rt::Timeline> timeline)
    : SceneClip(std::move(timeline)) {
    addFrameScript(0, [this] { setUp(); });
    // This list counts frames from one, while addFrameScript() counts from zero, as the bare
    // numbers below do. So the tap of frame 8 sits at index 7, the two-target tap at index 8 is
    // frame 9, the next tap is frame 10 and the first rub starts on frame 11. No frame gets two
    // scripts, although 8, 10, 73 and 105 appear in both forms.
    for (int frame : {8, 10, 73, 105, 120})
        addFrameScript(frame - 1, [this] { tapPhase("aa"); });
    addFrameScript(8, [this] { twoTargetTap(); });
    addFrameScript(10, [this] { rub("a1", "a2", RUB_SOUND); });
    addFrameScript(73, [this] { rub("a3", "a4", RUB_SOUND); });
    // A rub ends by arrival: onRubMove() steps the clip forward until it enters frame 40 or frame
    // 103, and the script there removes the move listener.
    addFrameScript(39, [this] { endRub(); });
    addFrameScript(102, [this] { endRub(); });
    addFrameScript(41, [this] { dragPhase(); });
    addFrameScript(42, [] { MusicController::getInstance().play("Yeti"); });
    addFrameScript(71, [] { MusicController::getInstance().stop("Yeti"); });
    // Nothing stops the clip here: the tool is looked up afresh and follows the pointer while the
    // timeline runs on to the tap of frame 120.
    addFrameScript(105, [this] {
        m_tool = takeTool();
        pointerTool::follow(m_tool);
    });
    for (int frame : {121, 127, 134})
        addFrameScript(frame - 1, [this] { moveOverPhase(); });
    // A picture that comes after frame 1 was out of reach of setUp(), so it is turned to the
    // vehicle here.
    addFrameScript(134, [this] {
        if (auto mc1 = asClip(part("mc1")))
            mc1->gotoAndStop(m_petNo);
    });
    addFrameScript(LAST_FRAME - 1, [this] {
        stop();
        showNext();
    });
}

// The double factor comes first, so the division keeps its fraction: frame 25 of a rub from 11 to
// 40 gives 100 * 14 / 29, about 48.3, and so 48. An empty range gives 0 instead of a division by
// zero. A frame outside the range is not clamped: frame 5 of a rub from 10 to 20 gives -50.
int ToolSequenceClip::barWidth(int frame, int start, int end) {
    if (end == start)
        return 0;
    return MathUtils::toInt(double(BAR_FULL) * (frame - start) / (end - start));
}

// Not every sequence puts a tool in the hand: without one the finger works bare.
std::shared_ptr<rt::DisplayObject> ToolSequenceClip::takeTool() {
    return getChildByName("gensui");
}

void ToolSequenceClip::setUp() {
    if (!begin())
        return;
    m_petNo = DataVo::petNo;
    if (auto mc0 = part("mc0"))
        pointerTool::closeToInput(mc0);
    for (const char* name : {"mc0", "mc1"})
        // The vehicle's second picture comes on a later frame in some sequences.
        if (auto mc = asClip(getChildByName(name)))
            mc->gotoAndStop(m_petNo);
    stop();
    after(START_DELAY, [this] { play(); });
    m_moveOver.clear();
}

// Waits for one press on the named part. The tool is optional: without one no swing starts, yet
// the press still counts.
void ToolSequenceClip::tapPhase(const char* name) {
    stop();
    auto target = part(name);
    if (!target)
        return;
    pointerTool::makeButton(target);
    if (auto tool = takeTool()) {
        m_tool = tool;
        pointerTool::follow(tool);
        ShakeHelp::getInstance().setShakeData(tool);
    }
    m_tap = rt::listen(*target, rt::events::MOUSE_DOWN, [this, target] {
        playOnce("Tan");
        // The listener goes before play(), so one press moves the timeline on just once.
        m_tap.reset();
        if (auto clip = asClip(target))
            clip->stop();
        play();
    });
}

void ToolSequenceClip::twoTargetTap() {
    stop();
    m_tapsDone = 0;
    m_tapsNeeded = 2;
    m_tool = takeTool();
    pointerTool::follow(m_tool);
    m_targets.clear();
    for (const char* name : {"a1", "a2"}) {
        auto target = part(name);
        if (!target)
            continue;
        pointerTool::makeButton(target);
        m_targets.listen(*target, rt::events::MOUSE_DOWN,
                         [this, n = std::string(name)] { onTargetPress(n); });
    }
}

void ToolSequenceClip::onTargetPress(const std::string& name) {
    // The tool is put down for a moment after each tap; a press meanwhile does nothing.
    auto target = part(name.c_str());
    if (!m_tool || !m_tool->visible()) {
        pressAnswer::notYet(target);
        return;
    }
    // The tool's visibility doubles as the lock between taps. The first tap shows it again after
    // TAP_PAUSE; the second does not, so the lock still holds while TAPS_DONE_DELAY runs.
    m_tool->setVisible(false);
    if (!target)
        return;
    pressAnswer::answer(target, FeedbackSound::TAP);
    // Without its listener a target cannot raise m_tapsDone again, so two counted taps mean two
    // different targets.
    m_targets.remove(*target, rt::events::MOUSE_DOWN);
    if (auto tip = part(name == "a1" ? "tip1" : "tip2")) {
        if (auto clip = asClip(tip))
            clip->stop();
        tip->setVisible(false);
    }
    if (auto clip = asClip(target))
        clip->gotoAndStop(2);
    ++m_tapsDone;
    if (m_tapsDone >= m_tapsNeeded) {
        after(TAPS_DONE_DELAY, [this] { play(); });
    } else {
        after(TAP_PAUSE, [this] {
            if (m_tool)
                m_tool->setVisible(true);
        });
    }
}

// The labels bound the rub on this clip's own timeline; they are not the children "a1" and "a2" of
// twoTargetTap(). A label that is not found falls back to the current frame, and without a
// timeline both ends are 0.
void ToolSequenceClip::rub(const char* fromLabel, const char* toLabel, const char* sound) {
    stop();
    m_bar = part("loading");
    m_rubStart = timeline() ? timeline()->frameOfLabel(fromLabel).value_or(currentFrame()) : 0;
    m_rubEnd = timeline() ? timeline()->frameOfLabel(toLabel).value_or(currentFrame()) : 0;
    m_rubSound = sound;
    m_rubZone = part("g");
    if (m_rubZone)
        pointerTool::makeButton(m_rubZone);
    if (auto tool = takeTool()) {
        m_tool = tool;
        pointerTool::follow(tool);
        ShakeHelp::getInstance().setShakeData(tool);
    }
    updateBar();
    // Moves are taken from the stage, so they arrive wherever the pointer is; onRubMove() does the
    // hit test against the zone.
    if (rt::Stage* s = stage(); s) {
        m_rubMove = rt::listen(*s, rt::events::MOUSE_MOVE, [this](rt::Event& e) {
            if (auto* p = dynamic_cast<rt::PointerEvent*>(&e))
                onRubMove(p->stageX(), p->stageY());
        });
    }
    // A tool with exactly two frames has a look for resting and one for rubbing, which onRubTick()
    // switches.
    if (auto look = asClip(m_tool); look && look->totalFrames() == 2)
        m_rubTick = rt::listen(*this, rt::events::ENTER_FRAME, [this] { onRubTick(); });
}

// Turns pointer moves into progress, one frame at a time. The draw slows the rub: 0, 7, 14 and so
// on up to 98 pass, so with even draws the 29 steps from frame 11 to 40 take about 193 moves over
// the zone.
void ToolSequenceClip::onRubMove(double stageX, double stageY) {
    if (!stage() || !m_rubZone)
        return;
    const int draw = stage()->random().nextInt(0, 99);
    if (!rubLuck(draw) || !m_rubZone->hitTestPoint(stageX, stageY, true))
        return;
    auto& music = MusicController::getInstance();
    // A sound that still has a channel is left to run, so quick moves do not restart it.
    if (!m_rubSound.empty() && !music.getActiveChannel(m_rubSound))
        music.play(m_rubSound, 1);
    gotoAndStop(currentFrame() + 1);
    updateBar();
}

// Asking for the pointer on each frame, not on its moves, also catches a zone that changes under a
// resting pointer.
void ToolSequenceClip::onRubTick() {
    auto look = asClip(m_tool);
    if (!look || !m_rubZone || !stage())
        return;
    const rt::Point p = stage()->pointer();
    look->gotoAndStop(m_rubZone->hitTestPoint(p.x, p.y, true) ? 2 : 1);
}

void ToolSequenceClip::updateBar() {
    if (m_bar)
        Tool::on_scale_Change(*m_bar, currentFrame() - m_rubStart, m_rubEnd - m_rubStart, BAR_FULL);
}

void ToolSequenceClip::endRub() {
    pointerTool::showSystemPointer(*this);
    updateBar();
    m_rubMove.reset();
    if (m_tool) {
        pointerTool::stopFollowing(m_tool);
        m_rubTick.reset();
    }
    if (!m_rubSound.empty())
        MusicController::getInstance().stop(m_rubSound);
    ShakeHelp::getInstance().stop();
    if (auto bar = asClip(m_bar))
        bar->gotoAndStop(BAR_DONE_FRAME);
    // The rub advanced by gotoAndStop(), so the clip stands still until this delayed play().
    after(RUB_END_DELAY, [this] { play(); });
}

void ToolSequenceClip::dragHints(bool resting) {
    if (auto tip = part("tip"))
        tip->setVisible(resting);
    if (auto tip2 = part("tip2"))
        tip2->setVisible(!resting);
    if (auto shadow = part("ac_shadow"))
        shadow->setVisible(resting);
}

void ToolSequenceClip::dragPhase() {
    stop();
    m_dragged = part("ac");
    m_dropTarget = part("hit");
    auto item = std::dynamic_pointer_cast<rt::Container>(m_dragged);
    if (!item || !m_dropTarget) {
        rt::trace("ToolSequenceClip: the drag needs \"ac\" and \"hit\"");
        return;
    }
    pointerTool::makeButton(m_dragged);
    // The gesture reports and the callbacks do the moving: pickUp starts the drag, and reached or
    // goHome ends it.
    m_carry.arm(item, m_dropTarget, CarryGesture::Reach::OnTheWay,
                {.pickUp = [this] { onDragPress(); },
                 .reached = [this] { onDragReached(); },
                 .goHome = [this] { onDragRelease(); }});
    dragHints(true);
    m_pathHint.start(part("tip"), m_dragged, m_dropTarget);
}

void ToolSequenceClip::onDragPress() {
    auto item = std::dynamic_pointer_cast<rt::Container>(m_dragged);
    if (!item)
        return;
    dragHints(false);
    item->setMouseEnabled(false);
    // Place, tilt and depth are noted before bringToTop(), startDrag() and the swing can change
    // them; onDragRelease() puts them back.
    m_dragX = item->x();
    m_dragY = item->y();
    m_dragRotation = item->rotation();
    m_dragDepth = getChildIndex(*item);
    if (auto clip = asClip(item))
        clip->stop();
    bringToTop(*item);
    pressAnswer::answer(nullptr, FeedbackSound::PICK_UP);
    if (stage())
        pressAnswer::sparkle(*stage(), stage()->pointer());
    item->startDrag(false);
    // It hangs from the finger and tilts as it is carried.
    ShakeHelp::getInstance().setShakeData(item);
}

void ToolSequenceClip::onDragReached() {
    auto item = std::dynamic_pointer_cast<rt::Container>(m_dragged);
    if (!item)
        return;
    m_pathHint.stop();
    playOnce("Tan");
    dragHints(true);
    if (auto shadow = part("hit_shadow"))
        shadow->setAlpha(0);
    item->setMouseEnabled(true);
    item->stopDrag();
    // The clip may have fewer children than at the pick-up, so the old depth is held to the last
    // index: depth 6 with 5 children left becomes 4.
    setChildIndex(*item, std::min(m_dragDepth, numChildren() - 1));
    item->setPosition(m_dragX, m_dragY);
    item->setVisible(false);
    ShakeHelp::getInstance().stop();
    // dragHints(true) has just made this hint visible again, so it is hidden through its alpha,
    // which later visibility changes do not undo.
    if (auto tip = part("tip"))
        tip->setAlpha(0);
    gotoAndPlay(currentFrame() + 1);
}

// Undoes onDragPress() after a carry that did not reach the target. The drag and the swing end
// before position and rotation are written, so neither can write over them.
void ToolSequenceClip::onDragRelease() {
    dragHints(true);
    auto item = std::dynamic_pointer_cast<rt::Container>(m_dragged);
    if (!item)
        return;
    item->stopDrag();
    // The swing helper is shared, so it is stopped only if this item is the one it swings.
    if (ShakeHelp::getInstance().target() == item)
        ShakeHelp::getInstance().stop();
    setChildIndex(*item, std::min(m_dragDepth, numChildren() - 1));
    item->setPosition(m_dragX, m_dragY);
    item->setRotation(m_dragRotation);
    item->setMouseEnabled(true);
    pressAnswer::notYet(item);
}

// Asks for one stroke across two parts. m_moveOver lists what the pointer has still to cross, and
// the tick waits for it to empty. Frames 121, 127 and 134 run this again, so list and listeners
// are built anew.
void ToolSequenceClip::moveOverPhase() {
    m_rubSound = MOVE_OVER_SOUND;
    stop();
    m_moveOver = {"aa", "hit"};
    m_moveOverMoves.clear();
    for (const char* name : {"aa", "hit"}) {
        auto target = part(name);
        if (!target)
            continue;
        target->setMouseEnabled(true);
        if (auto c = std::dynamic_pointer_cast<rt::Container>(target))
            c->setMouseChildren(false);
        m_moveOverMoves.listen(*target, rt::events::MOUSE_MOVE,
                               [this, n = std::string(name)] { onMoveOver(n); });
    }
    if (auto tool = takeTool()) {
        m_tool = tool;
        pointerTool::follow(tool);
    }
    m_moveOverTick = rt::listen(*this, rt::events::ENTER_FRAME, [this] { onMoveOverTick(); });
}

// With both entries waiting, a move over "hit" is ignored; "aa" leaves just "hit", and "hit" then
// empties the list. The name refers to a string held by the listener's lambda, so it is not read
// after that listener is removed.
void ToolSequenceClip::onMoveOver(const std::string& name) {
    const auto it = std::find(m_moveOver.begin(), m_moveOver.end(), name);
    if (it == m_moveOver.end())
        return;
    // The stroke goes one way: from "aa" over to "hit".
    if (name == "hit" && m_moveOver.size() == 2)
        return;
    if (auto target = part(name.c_str())) {
        m_moveOverMoves.remove(*target, rt::events::MOUSE_MOVE);
        target->setMouseEnabled(false);
    }
    m_moveOver.erase(it);
}

// The stroke ends on the first frame event after the list empties. endMoveOver() comes before
// play(), so the old listeners are gone when the next stroke sets up its own.
void ToolSequenceClip::onMoveOverTick() {
    if (!m_moveOver.empty())
        return;
    playOnce(MOVE_OVER_SOUND);
    endMoveOver();
    play();
}

void ToolSequenceClip::endMoveOver() {
    m_moveOverTick.reset();
    m_moveOverMoves.clear();
    m_moveOver.clear();
    if (m_tool) {
        pointerTool::stopFollowing(m_tool);
        m_tool->setVisible(false);
    }
}

void ToolSequenceClip::stopTool() {
    if (m_tool)
        pointerTool::stopFollowing(m_tool);
    m_tool.reset();
}

void ToolSequenceClip::release() {
    stop();
    // An active tick means a stroke is still open. Its tool is hidden here, which has to happen
    // before stopTool() drops m_tool.
    if (m_moveOverTick.active())
        endMoveOver();
    m_carry.disarm();
    m_pathHint.stop();
    if (auto item = std::dynamic_pointer_cast<rt::Container>(m_dragged))
        item->stopDrag();
    m_dragged.reset();
    stopTool();
    m_tap.reset();
    m_targets.clear();
    m_rubMove.reset();
    m_rubTick.reset();
    ShakeHelp::getInstance().stop();
    ShakeHelp::getInstance().dispose();
    auto& music = MusicController::getInstance();
    for (const char* name : {"Tan", "Yeti", RUB_SOUND})
        music.stop(name);
}

}  // namespace sudrovan
