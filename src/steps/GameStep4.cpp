/*
 * Wipes stains and drips away with the towel, without needing a press. play resets the stains to
 * full strength and zero washTime, and onStartClick takes the towel and runs wipe on the vehicle's
 * frames. That listener exists only when both vehicle and towel do, which is why wipe uses them
 * unchecked.
 */
#include "steps/GameStep4.h"

#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "steps/childStep/StepParts.h"
#include "webgame/common/CursorManager.h"

namespace sudrovan {

using stepParts::child;

void GameStep4::play(std::shared_ptr<rt::Clip> main) {
    NormalBaseGameStep::play(std::move(main));
    if (auto tip = child(m_main, "tip"))
        tip->setVisible(true);
    if (m_pet)
        for (const auto& c : m_pet->children()) {
            if (auto stain = std::dynamic_pointer_cast<Waterstain>(c)) {
                stain->setAlpha(1);
                stain->washTime = 0;
                m_stains.push_back(stain);
            } else if (auto drip = std::dynamic_pointer_cast<Drip>(c)) {
                m_drips.push_back(drip);
            }
        }
    // The total is 95% of all wipes, cut to a whole number: 5 stains need 50 wipes, and 47.5
    // becomes 47, so a little may stay unwiped.
    if (m_progressBar)
        m_progressBar->setTotal(static_cast<int>(m_stains.size() * WASH_TIME * 0.95));
    m_start.arm(m_main, [this] { onStartClick(); });
}

void GameStep4::onStartClick() {
    m_towel = stepParts::takeTool<Towel>(m_main, "towel");
    if (m_pet && m_towel)
        m_onWipe = rt::listen(*m_pet, rt::events::ENTER_FRAME, [this] { wipe(); });
}

void GameStep4::wipe() {
    auto inner = m_towel->getChildByName("innerCircle");
    const rt::Rect wiping = (inner ? *inner : *m_towel).getBounds(nullptr);
    bool onStain = false;
    // Rectangles are compared, not shapes. Each touched stain moves the bar by one per frame, so
    // two at once add two, and after ten touches it leaves the list.
    std::erase_if(m_stains, [&](const std::shared_ptr<Waterstain>& stain) {
        if (!wiping.intersects(stain->getBounds(nullptr)))
            return false;
        onStain = true;
        stain->washTime += 1;
        stain->setAlpha(1 - stain->washTime / WASH_TIME);
        showProgessBar();
        if (m_progressBar)
            m_progressBar->setValue(m_progressBar->value() + 1);
        return stain->washTime >= WASH_TIME;
    });
    m_towel->isMouseDown(onStain);
    const rt::Rect whole = m_towel->getBounds(nullptr);
    // Drips are tested against the whole towel, not just its inner circle, and do not move the
    // bar.
    std::erase_if(m_drips, [&](const std::shared_ptr<Drip>& drip) {
        if (!whole.intersects(drip->getBounds(nullptr)))
            return false;
        if (auto* p = drip->parent())
            p->removeChild(*drip);
        return true;
    });
    const rt::Point centre = m_towel->localToGlobal({0, 0});
    m_towel->hasTest(m_pet->hitTestPoint(centre.x, centre.y, true));
    if (m_progressBar && m_progressBar->hasDone())
        finishWork();
}

void GameStep4::dispose() {
    NormalBaseGameStep::dispose();
    m_start.disarm();
    m_onWipe.reset();
    if (m_towel)
        m_towel->stopDrag();
}

}  // namespace sudrovan
