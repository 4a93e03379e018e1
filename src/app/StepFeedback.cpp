/*
 * Follows the running step from the root's frame event and the stage's input. Each frame first
 * looks for a change of screen and resets the per-screen state, then notices btnNext coming into
 * view and ends the work, remembers what is being dragged, points the idle help at the next press
 * and moves the coin counter. The screen test has to come first, because the later steps read the
 * state it resets. Gold arrives separately, over the event bus, and raises DataVo::gameCoins,
 * which the counter then catches up with.
 */
#include "app/StepFeedback.h"

#include <array>
#include <string_view>

#include "app/GameMain.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"
#include "runtime/events/EventTypes.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/CursorManager.h"
#include "webgame/common/FeedbackSound.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"
#include "webgame/common/ShareObjectManager.h"
#include "webgame/gameHelp/Celebration.h"
#include "webgame/gameHelp/FleetingEffect.h"
#include "webgame/type/EffectType.h"

namespace sudrovan {

namespace {

// The presses that lead on from each step's screen, the first one shown and not yet pressed
// first: the next button once the work is done, before that the button that starts the work.
constexpr std::array<std::string_view, 4> LEADS_ON[] = {
    {"btnPlay"}, {"nextBtn"}, {"btnNext", "aaa"}, {"btnNext", "aaa"}, {"btnNext", "aaa"},
    {"btnNext"}, {"btnNext"}, {"btnNext", "aaa"}, {"btnNext", "aaa"}, {"aaa"},
    {"btnNext"}, {"btnNext"}, {"btnNext"},        {"btnNext"},        {"btnReplay", "showBtn"},
};

// An object counts as within itself, so a press on the button or on anything nested in it gives
// true; a null inner gives false.
bool isWithin(const rt::DisplayObject* inner, const rt::DisplayObject& outer) {
    for (; inner; inner = inner->parent())
        if (inner == &outer)
            return true;
    return false;
}

}  // namespace

StepFeedback::StepFeedback(GameMain& root) : m_root(root) {
    API::eventListener().add(GameType::EFFECT,
                             [alive = std::weak_ptr<bool>(m_alive), this](const BusEvent& e) {
                                 // The lock is tested first: once this object is gone it fails,
                                 // and nothing behind it touches this.
                                 if (alive.lock() && busValueText(e.data) == EffectType::ADD_GOLD)
                                     onGold();
                             });
    m_listening.listen(root, rt::events::ENTER_FRAME, [this] { onFrame(); });
    // The stage is looked up once, here: the root must already be on it, or no input is followed.
    if (rt::Stage* stage = root.stage()) {
        // Both phases: a press on the bare stage has no capture phase, and a handler below may
        // stop a press from bubbling.
        for (const bool capture : {true, false}) {
            m_listening.listen(*stage, rt::events::MOUSE_DOWN,
                               [this](rt::Event& e) {
                                   auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
                                   // A press may hit a child of the button, so the parents are
                                   // searched as well. Both phases can record the same press; the
                                   // double entry does no harm, since leadingPress only looks for
                                   // a match.
                                   if (auto lead = m_idle.target();
                                       lead && target && isWithin(target, *lead))
                                       m_pressed.push_back(lead);
                                   m_idle.input();
                               },
                               {.useCapture = capture});
            m_listening.listen(*stage, rt::events::MOUSE_MOVE, [this] { m_idle.input(); },
                               {.useCapture = capture});
        }
    }
}

void StepFeedback::newScreen() {
    m_step = m_root.currentStep();
    const auto& main = m_root.mainClip();
    // The -1 for a missing clip is the same value onFrame compares with, so its absence is not
    // taken for a new screen on every frame.
    m_mainFrame = main ? main->currentFrame() : -1;
    // A btnNext already in view on the new screen therefore counts as coming up, and workDone runs
    // in that same frame.
    m_nextShown = false;
    m_pressed.clear();
    m_lastDragged.reset();
    m_idle.setTarget(nullptr);
    if (m_step == 0)
        DataVo::gameCoins = 0;
    // The display starts level with the total, after the reset for step 0, so only gold won on
    // this screen is counted up.
    m_shownCoins = DataVo::gameCoins;
}

void StepFeedback::onGold() {
    DataVo::gameCoins += COINS_PER_WASH;
}

// One coin a frame, while the effect's coins fly.
void StepFeedback::countCoins() {
    if (m_shownCoins >= DataVo::gameCoins)
        return;
    ++m_shownCoins;
    // The count has moved on even if no text field is there; one that appears later shows the
    // current number. One wash adds 9, so the counter needs nine frames for it.
    auto text = std::dynamic_pointer_cast<rt::TextField>(descendant("txtGold"));
    if (!text)
        return;
    text->setText(ShareObjectManager::getInstance().scoreText(m_shownCoins));
}

std::shared_ptr<rt::DisplayObject> StepFeedback::descendant(std::string_view name) {
    const auto& main = m_root.mainClip();
    if (!main)
        return nullptr;
    // Only a tree on the stage counts its changes.
    const rt::Stage* stage = m_root.stage();
    if (!stage || main->stage() != stage)
        return main->findDescendant(name);
    // Any change of the tree's version drops every remembered result, the misses included.
    if (stage->treeVersion() != m_foundVersion) {
        m_found.clear();
        m_foundVersion = stage->treeVersion();
    }
    if (auto it = m_found.find(name); it != m_found.end())
        return it->second.lock();
    auto found = main->findDescendant(name);
    // A miss is stored as an empty pointer and is not searched for again until the tree changes.
    // The keys are views, not copies, so names must outlive the map; the callers pass literals.
    m_found.emplace(name, found);
    return found;
}

std::shared_ptr<rt::DisplayObject> StepFeedback::leadingPress() {
    const auto& main = m_root.mainClip();
    if (!main || m_step < 0 || m_step >= int(std::size(LEADS_ON)))
        return nullptr;
    for (const std::string_view name : LEADS_ON[m_step]) {
        // The arrays have room for four names, and the places not filled are empty.
        if (name.empty())
            continue;
        auto found = descendant(name);
        if (!found || !found->visibleOnStage())
            continue;
        bool pressed = false;
        // Presses are matched by object, not by name. At {"btnNext", "aaa"} with btnNext hidden,
        // "aaa" leads until it is pressed; then nothing leads until btnNext shows.
        for (const auto& p : m_pressed)
            pressed = pressed || p.lock() == found;
        if (!pressed)
            return found;
    }
    return nullptr;
}

void StepFeedback::onFrame() {
    const auto& main = m_root.mainClip();
    if (m_root.currentStep() != m_step || (main ? main->currentFrame() : -1) != m_mainFrame)
        newScreen();
    auto next = descendant("btnNext");
    const bool nextShown = next && next->visibleOnStage();
    // Only the change from hidden to shown counts, so the work ends once and not on every frame
    // the button stays up.
    if (nextShown && !m_nextShown)
        workDone();
    m_nextShown = nextShown;
    ++m_frame;
    if (rt::Stage* stage = m_root.stage(); stage && stage->dragged()) {
        m_lastDragged = std::static_pointer_cast<rt::Container>(stage->dragged()->self());
        m_lastDragFrame = m_frame;
    }
    m_idle.setTarget(leadingPress());
    m_idle.tick();
    countCoins();
}

// The tool in the child's hand is laid down and fades away: the hand is free for the next button.
void StepFeedback::dropTool() {
    CursorManager::getInstance().addHandsItem(nullptr);
    rt::Stage* stage = m_root.stage();
    if (!stage)
        return;
    stage->setCursorVisible(true);
    rt::Container* dragged = stage->dragged();
    // A tool still held is taken directly; otherwise the last one seen held on this screen is
    // considered.
    auto tool =
        dragged ? std::static_pointer_cast<rt::Container>(dragged->self()) : m_lastDragged.lock();
    if (!tool || !tool->visibleOnStage())
        return;
    // A tool let go of as the work ended floats where the finger left it: it goes too. One
    // laid back earlier stays.
    if (!dragged && m_frame - m_lastDragFrame > 3)
        return;
    tool->stopDrag();
    // While it fades the tool must not be picked up again.
    tool->setMouseEnabled(false);
    MusicController::getInstance().playSound(FeedbackSound::PUT_DOWN, 1);
    std::weak_ptr<rt::Container> weak = tool;
    FleetingEffect::start(*stage)->hold(
        stage->tweens().to(tool, 0.3, {{"alpha", 0}}, {.onComplete = [weak] {
                               if (auto t = weak.lock())
                                   t->setVisible(false);
                           }}));
}

// The tool goes before the celebration starts. Without a stage there is no celebration.
void StepFeedback::workDone() {
    dropTool();
    if (rt::Stage* stage = m_root.stage())
        celebrate(*stage, descendant("pet"));
}

}  // namespace sudrovan
