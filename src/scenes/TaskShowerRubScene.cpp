/*
 * Plays in three frames. Frame 1 waits for a press on "a", frame 2 runs the rubbing through lv7,
 * and frame 3 reports END_OK to the parent. While rubbing, onStageMove sets the tool's look and
 * onAreaMove advances the area under the pointer; an area leaves m_remaining when done, and an
 * empty list starts the delay before the clip plays on. m_all keeps the full list for the bar
 * until then. distory drops the timer and these listeners, and also runs when the clip leaves the
 * stage.
 */
#include "scenes/TaskShowerRubScene.h"

#include <algorithm>

#include "app/Tool.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventTypes.h"
#include "scenes/PointerTool.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/MusicController.h"
#include "webgame/gameHelp/PressAnswer.h"
#include "webgame/gameHelp/ShakeHelp.h"
#include "webgame/utils/MathUtils.h"

namespace sudrovan {

TaskShowerRubScene::TaskShowerRubScene(std::shared_ptr<const rt::Timeline> timeline)
    : rt::Clip(std::move(timeline)) {
    addFrameScript(0, [this] {
        setMouseEnabled(false);
        onGoToTimeline("a");
    });
    addFrameScript(1, [this] {
        lv7({"hita", "hitb", "hitc", "hitd", "hite", "hitf"}, "shower", true, 150);
    });
    addFrameScript(2, [this] {
        stop();
        if (auto* host = parent()) {
            rt::Event done(END_OK);
            host->dispatchEvent(done);
        }
    });
    m_removed = rt::listen(*this, rt::events::REMOVED_FROM_STAGE, [this](rt::Event& e) {
        if (e.target() == this)
            distory();
    });
}

int TaskShowerRubScene::barWidth(int frameSum, int barMax) {
    // Guards the division. Otherwise a sum of 75 with a maximum of 150 gives half of BAR_FULL,
    // 125; the cast to double keeps the fraction.
    if (barMax == 0)
        return 0;
    return MathUtils::toInt(double(frameSum) / barMax * BAR_FULL);
}

void TaskShowerRubScene::onGoToTimeline(const std::string& name) {
    stop();
    auto target = part(name);
    if (!target)
        return;
    pointerTool::makeButton(target);
    std::weak_ptr<rt::DisplayObject> tapped = target;
    m_tap = rt::listen(*target, rt::events::MOUSE_DOWN, [this, tapped] {
        // The hose is taken up: answered at once, its spray follows when it is on the fire.
        pressAnswer::answer(tapped.lock(), FeedbackSound::PICK_UP);
        m_tap.reset();
        play();
    });
}

void TaskShowerRubScene::lv7(const std::vector<std::string>& areas, const std::string& sound,
                             bool swing, int barMax) {
    m_all.clear();
    m_barMax = barMax;
    stop();
    m_tool = part("gensui");
    pointerTool::follow(m_tool);
    m_remaining = areas;
    m_sound = sound;
    if (swing && m_tool)
        ShakeHelp::getInstance().setShakeData(m_tool);
    m_areaMoves.clear();
    for (const auto& name : areas) {
        if (auto area = part(name)) {
            pointerTool::makeButton(area);
            m_areaMoves.listen(*area, rt::events::MOUSE_MOVE, [this, name] { onAreaMove(name); });
        }
        m_all.push_back(name);
    }
    UpdataLoadBar2();
    if (rt::Stage* s = stage(); s)
        m_stageMove =
            rt::listen(*s, rt::events::MOUSE_MOVE, [this](rt::Event& e) { onStageMove(e); });
}

void TaskShowerRubScene::UpdataLoadBar2() {
    auto bar = part<rt::Container>("loading");
    if (!bar)
        return;
    auto fill = bar->part("mcMask");
    if (!fill)
        return;
    // Sums over m_all and not m_remaining, so finished areas still count with their last frame.
    int sum = 0;
    for (const auto& name : m_all)
        if (auto area = part<rt::Clip>(name))
            sum += area->currentFrame();
    Tool::on_scale_Change(*fill, sum, m_barMax, BAR_FULL);
}

void TaskShowerRubScene::toolLook(int frame) {
    if (auto look = std::dynamic_pointer_cast<rt::Clip>(m_tool))
        look->gotoAndStop(frame);
}

void TaskShowerRubScene::onStageMove(rt::Event& event) {
    auto* under = dynamic_cast<rt::DisplayObject*>(event.target());
    // Objects without a name leave the tool's look as it was.
    if (!under || under->name().empty())
        return;
    // Frame 2 is the look over an area, whose names all contain "hit"; frame 1 is the look
    // elsewhere.
    toolLook(under->name().find("hit") != std::string::npos ? 2 : 1);
}

void TaskShowerRubScene::onAreaMove(const std::string& name) {
    auto area = part<rt::Clip>(name);
    if (!stage() || !area)
        return;
    auto& music = MusicController::getInstance();
    // Only an even draw counts, so 42 advances the area and 43 does nothing; about half the moves
    // are spent without effect.
    if (rubLuck(stage()->random().nextInt(0, 99))) {
        // Reaching the last frame does not finish an area; one more counted move does. With three
        // frames, two counted moves lead from frame 1 to 3 and the third retires the area.
        if (area->currentFrame() < area->totalFrames()) {
            if (!m_sound.empty() && !music.getActiveChannel(m_sound))
                music.play(m_sound, 1);
            area->gotoAndStop(area->currentFrame() + 1);
        } else {
            if (!m_sound.empty() && music.getActiveChannel(m_sound))
                music.stop(m_sound);
            toolLook(1);
            m_areaMoves.remove(*area, rt::events::MOUSE_MOVE);
            area->setMouseEnabled(false);
            m_remaining.erase(std::remove(m_remaining.begin(), m_remaining.end(), name),
                              m_remaining.end());
        }
    }
    // Clears the rubbing state and returns before the bar update, which would otherwise work from
    // an empty list and a maximum of 0.
    if (m_remaining.empty()) {
        m_stageMove.reset();
        m_tool.reset();
        ShakeHelp::getInstance().stop();
        m_sound.clear();
        m_all.clear();
        m_barMax = 0;
        m_timer = stage()->scheduler().setTimeout([this] { play(); }, END_DELAY);
        return;
    }
    UpdataLoadBar2();
}

void TaskShowerRubScene::distory() {
    m_timer.reset();
    m_stageMove.reset();
    m_tap.reset();
    m_areaMoves.clear();
    // The shake helper is shared, so it is stopped only while it still holds this scene's tool.
    if (m_tool && ShakeHelp::getInstance().target() == m_tool)
        ShakeHelp::getInstance().stop();
    // Named outright because m_sound is already empty once the last area is done.
    MusicController::getInstance().stop("shower");
}

}  // namespace sudrovan
