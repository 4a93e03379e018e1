/*
 * Runs the root clip in two phases: a preloader that counts ticks on frame 1, then a navigator
 * that builds, plays and disposes one step at a time. Being added to the stage wires the event bus
 * and fills the step table. The frame script starts the services and the tick, and a one-second
 * poll then lets the timeline play on towards "startFrame". From there bus events ask for step
 * changes, and onNextGame() carries them out.
 */
#include "app/GameMain.h"

#include <cmath>

#include "app/PrivacyPolicy.h"
#include "app/StepFeedback.h"
#include "app/StepTable.h"
#include "mobile/Mobile.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/events/EventTypes.h"
#include "webgame/API.h"
#include "webgame/common/GameType.h"
#include "webgame/handler/HandlerAction.h"
#include "webgame/utils/FrameUtils.h"

namespace sudrovan {

GameMain::GameMain(std::shared_ptr<const rt::Timeline> timeline) : Clip(std::move(timeline)) {
    addFrameScript(0, [this] { frameOneScript(); });
    m_onAddedToStage = rt::listen(*this, rt::events::ADDED_TO_STAGE, [this] { initStage(); });
}

GameMain::~GameMain() = default;

// Gives null both when the object has no root and when its root is of another class, since the
// cast then fails.
std::shared_ptr<GameMain> GameMain::of(rt::DisplayObject& object) {
    auto root = object.root();
    return root ? std::dynamic_pointer_cast<GameMain>(root) : nullptr;
}

void GameMain::initStage() {
    // Being added to a stage again must not put a second set of handlers on the bus.
    if (m_stageReady)
        return;
    m_stageReady = true;
    m_onAddedToStage.reset();
    addChildAt(Mobile::create(), 0);

    // The bus outlives any one root (tests make several): handlers hold the root weakly.
    std::weak_ptr<GameMain> self = std::static_pointer_cast<GameMain>(shared_from_this());
    auto& bus = API::eventListener();
    bus.add(GameType::NEXT_GAME, [self](const BusEvent& e) {
        if (auto r = self.lock())
            r->onNextGame(&e);
    });
    bus.add(GameType::MORE_GAME, [self](const BusEvent& e) {
        if (auto r = self.lock())
            r->onMoreGame(e);
    });
    bus.add(GameType::SKIP, [self](const BusEvent& e) {
        if (auto r = self.lock())
            r->onSkipGame(e);
    });
    onStageServices();
    // The table has to be filled before the "startFrame" handler runs, because setStartScript()
    // opens a step from it at once.
    m_clzList = makeStepTable();
    onStepTableFilled();
    FrameUtils::frameHandler(std::static_pointer_cast<rt::Clip>(shared_from_this()), "startFrame",
                             HandlerAction([self] {
                                 if (auto r = self.lock())
                                     r->setStartScript();
                             }));
}

void GameMain::frameOneScript() {
    // Holds the playhead here until poll() calls play().
    stop();
    rt::Stage* s = stage();
    if (s) {
        s->setScaleMode(rt::ScaleMode::ExactFit);
        s->setFullScreen(true);
    }
    startServices();
    // The first use makes the privacy window, reads its cache and starts its download.
    PrivacyPolicy::INS().hide();
    totalFrameToLoad = frameLoaded = percentage = 0;
    framerate = s ? s->frameRate() : 24;
    delaycount = 4;
    preloaderActive = true;
    interstialSkip = 1;
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(findDescendant("Loader_txt")))
        t->setText("");
    if (auto bar = findDescendant("bar"))
        bar->setScaleX(0);
    createOverlays();
    // If this script runs again during the preloader, the counters start over but the running tick
    // is kept, so frames are not counted twice.
    if (!m_onTick.active())
        m_onTick = rt::listen(*this, rt::events::ENTER_FRAME, [this] { preloaderTick(); });
}

void GameMain::preloaderTick() {
    const double rate = stage() ? stage()->frameRate() : framerate;
    // Progress is a count of ticks, not of loaded data: at 24 frames a second and a delaycount of
    // 4 the total is 96, so tick 48 shows 50% and tick 96 ends the preloader.
    totalFrameToLoad = rate * delaycount;
    frameLoaded += 1;
    percentage = frameLoaded / totalFrameToLoad;
    const int shown = static_cast<int>(std::floor(percentage * 100));
    // Parts of the preloader art may be missing: the tick goes on without them.
    if (auto t = std::dynamic_pointer_cast<rt::TextField>(findDescendant("Loader_txt")))
        t->setText(std::to_string(shown) + "%");
    if (auto loadbar = std::dynamic_pointer_cast<rt::Container>(findDescendant("loadbar")))
        if (auto bar = loadbar->findDescendant("bar"))
            bar->setScaleX(percentage);
    if (shown >= 100) {
        rt::trace("preloader: full after " + std::to_string(static_cast<int>(frameLoaded)) +
                  " ticks");
        m_onTick.reset();
        if (rt::Stage* s = stage())
            intervalWaitLoadGame = s->scheduler().setInterval([this] { poll(); }, 1000);
    }
}

void GameMain::poll() {
    // While this is 0 the interval stays alive and asks again a second later.
    if (interstialSkip == 0)
        return;
    preloaderActive = false;
    intervalWaitLoadGame.reset();
    rt::trace("preloader: done");
    play();
}

void GameMain::setStartScript() {
    stop();
    m_main = std::dynamic_pointer_cast<rt::Clip>(getChildByName("main"));
    // One step back, because onNextGame(nullptr) adds one: step 0 becomes -1 and then 0 again.
    m_currentStep -= 1;
    onNextGame(nullptr);
    setUpStartFrameControls();
}

void GameMain::onNextGame(const BusEvent* event) {
    if (m_gameStep) {
        // Moved out first, so liveStep() already gives null while the old step is being disposed.
        auto old = std::move(m_gameStep);
        old->dispose();
    }
    // No event, or an unknown kind, means one step on. From step 3, "add" with 2 gives 5, "remove"
    // with 2 gives 1 and "stay" with 2 gives 2.
    int next = m_currentStep + 1;
    if (event) {
        const std::string kind = event->dataTypeText();
        if (kind == "add")
            next = m_currentStep + event->dataAsInt();
        else if (kind == "remove")
            next = m_currentStep - event->dataAsInt();
        else if (kind == "stay")
            next = event->dataAsInt();
    }
    m_currentStep = next;
    // Only exactly 15 wraps round to step 0. Clip frames count from 1, so step 4 shows frame 5.
    if (m_currentStep == 15) {
        m_currentStep = 0;
        if (m_main)
            m_main->gotoAndStop(1);
    } else if (m_main) {
        m_main->gotoAndStop(m_currentStep + 1);
    }
    // By now the old step is disposed and the number stored, so an index outside the table leaves
    // no live step.
    if (m_currentStep >= static_cast<int>(m_clzList.size()) || m_currentStep < 0) {
        rt::trace("还没有定义类对象:" + std::to_string(m_currentStep));
        return;
    }
    startFade();
    m_gameStep = m_clzList[m_currentStep]();
    m_gameStep->play(m_main);
}

void GameMain::onMoreGame(const BusEvent&) {
    if (btnLinkHandler)
        btnLinkHandler();
}

void GameMain::onSkipGame(const BusEvent& event) {
    const int target = event.dataAsInt();
    if (target == m_currentStep)
        return;
    // One below the target, since the call adds one: a skip to 7 stores 6 first.
    m_currentStep = target - 1;
    onNextGame(nullptr);
}

}  // namespace sudrovan
