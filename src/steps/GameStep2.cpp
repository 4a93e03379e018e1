/*
 * Turns pointer movement into foam and progress. play collects the foam layer, the wash area and
 * the hidden boxes, then waits for the tool; onStartClick takes the sponge and starts scrub on the
 * vehicle's frames. Foam and progress are separate: bubbles depend on the wash area, while the end
 * depends only on the boxes entered, which endTest compares with the goal.
 */
#include "steps/GameStep2.h"

#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "steps/childStep/StepParts.h"
#include "webgame/DataVo.h"
#include "webgame/common/CursorManager.h"
#include "webgame/commonLink/component/Bubble.h"
#include "webgame/commonLink/component/IBox.h"
#include "webgame/gameHelp/ShakeHelp.h"

namespace sudrovan {

using stepParts::child;

void GameStep2::play(std::shared_ptr<rt::Clip> main) {
    NormalBaseGameStep::play(std::move(main));
    if (m_pet)
        m_pet->gotoAndStop(DataVo::petNo);
    m_foam = child<rt::Container>(m_main, "blankMC");
    if (m_foam) {
        m_foam->setMouseEnabled(false);
        m_foam->setMouseChildren(false);
    }
    if (m_pet) {
        m_washArea = m_pet->getChildByName("gr");
        if (m_washArea)
            m_washArea->setAlpha(0);
        for (const auto& c : m_pet->children())
            if (dynamic_cast<IBox*>(c.get())) {
                m_boxes.push_back(c);
                c->setAlpha(0);
            }
    }
    if (!m_foam || !m_washArea)
        rt::trace("GameStep2: no foam layer \"blankMC\" or wash area \"gr\"; no foam is made");
    // The product is cut to a whole number: 40 boxes give 39.2, so 39 must be entered. With no
    // boxes the goal is 0 and the first bubble ends the step.
    m_boxGoal = static_cast<int>(m_boxes.size() * 0.98);
    if (m_progressBar)
        m_progressBar->setTotal(m_boxGoal);
    m_start.arm(m_main, [this] { onStartClick(); });
}

void GameStep2::onStartClick() {
    m_sponge = stepParts::takeTool<Sponge>(m_main, "sponge");
    if (m_pet)
        m_onScrub = rt::listen(*m_pet, rt::events::ENTER_FRAME, [this] { scrub(); });
    if (m_sponge)
        ShakeHelp::getInstance().setShakeData(m_sponge);
}

void GameStep2::scrub() {
    rt::Stage* stage = m_main ? m_main->stage() : nullptr;
    if (!stage)
        return;
    const rt::Point p = stage->pointer();
    if (!stepParts::pointerReachesGame(m_main, p)) {
        // An overlay is over the game: the hidden vehicle is not soaped behind it.
        if (m_sponge)
            m_sponge->isMouseDown(false);
        return;
    }
    auto& random = stage->random();
    // The random draw is made only over the wash area, and a draw of 0.1 or less leaves that frame
    // without foam.
    if (m_washArea && m_foam && m_washArea->hitTestPoint(p.x, p.y, true) && random.next() > 0.1) {
        if (m_progressBar)
            m_progressBar->show();
        auto* library = stage->platform().library;
        auto bubble = library ? library->createAs<Bubble>("Bubble") : nullptr;
        if (!bubble)
            bubble = std::make_shared<Bubble>();
        bubble->showNum(static_cast<int>(random.next() * 5) + 1);
        const rt::Point at = m_foam->globalToLocal(p);
        bubble->setPosition(at.x, at.y);
        bubble->setScale(0.7 + random.next());
        m_foam->addChild(bubble);
        if (m_sponge)
            m_sponge->isMouseDown(true);
        endTest();
    } else if (m_sponge) {
        m_sponge->isMouseDown(false);
    }
    // The endTest call above may just have finished the step, so the boxes must not be counted
    // after it.
    if (workDone())
        return;
    // At most one box is taken per frame, foam or not. The break is also required because erase
    // invalidates the iterator. A taken box leaves the list, so it cannot count twice.
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        const rt::DisplayObject& box = **it;
        const rt::Point local = box.globalToLocal(p);
        if (local.x > 0 && local.y > 0 && local.x < box.width() && local.y < box.height()) {
            m_boxes.erase(it);
            ++m_entered;
            if (m_progressBar)
                m_progressBar->setValue(m_entered);
            endTest();
            break;
        }
    }
}

void GameStep2::endTest() {
    if (m_entered < m_boxGoal || workDone())
        return;
    // Stops the frame work before the step is closed, so scrub does not run on afterwards.
    m_onScrub.reset();
    finishWork();
}

void GameStep2::dispose() {
    NormalBaseGameStep::dispose();
    m_start.disarm();
    m_onScrub.reset();
    if (m_sponge) {
        m_sponge->stopDrag();
        // ShakeHelp is shared, so it is stopped only while it still holds this step's sponge.
        if (ShakeHelp::getInstance().target() == m_sponge)
            ShakeHelp::getInstance().stop();
    }
}

}  // namespace sudrovan
