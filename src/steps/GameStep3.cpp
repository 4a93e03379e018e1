/*
 * Washes with the shower while the player presses, on top of the base's press handling. play
 * gathers stains and drips from the vehicle and bubbles from the foam layer, and each pressed
 * frame tests them against the jet. Items leave their list once dealt with, but only bubbles
 * decide the end.
 */
#include "steps/GameStep3.h"

#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"
#include "steps/childStep/StepParts.h"
#include "webgame/common/CursorManager.h"

namespace sudrovan {

using stepParts::child;

namespace {
// The global position of the object's own zero point. This one point, not the outline, is what the
// jet is tested against.
rt::Point origin(const rt::DisplayObject& o) {
    return o.localToGlobal({0, 0});
}
}  // namespace

void GameStep3::play(std::shared_ptr<rt::Clip> main) {
    BaseGameStep::play(std::move(main));
    if (auto tip = child(m_main, "tip"))
        tip->setVisible(true);
    if (m_pet)
        for (const auto& c : m_pet->children()) {
            if (auto stain = std::dynamic_pointer_cast<Waterstain>(c)) {
                stain->setAlpha(0);
                m_stains.push_back(stain);
            } else if (auto drip = std::dynamic_pointer_cast<Drip>(c)) {
                m_drips.push_back(drip);
            }
        }
    if (auto foam = child<rt::Container>(m_main, "blankMC"))
        for (const auto& c : foam->children())
            if (auto bubble = std::dynamic_pointer_cast<Bubble>(c)) {
                bubble->setAlpha(1);
                bubble->washTime = 0;
                m_bubbles.push_back(bubble);
            }
    // Each wash adds 2 to a bubble's washTime but 1 to the bar, hence the half: 10 bubbles give 5
    // times Bubble::WASH_TIME.
    if (m_progressBar)
        m_progressBar->setTotal(static_cast<int>(m_bubbles.size() / 2.0 * Bubble::WASH_TIME));
    m_start.arm(m_main, [this] { onStartClick(); });
}

void GameStep3::onStartClick() {
    m_shower = stepParts::takeTool<Shower>(m_main, "shower");
}

// Before the shower is taken a press starts neither the frame work nor the jet.
void GameStep3::onMouseDown(rt::Event& event) {
    if (!m_shower)
        return;
    BaseGameStep::onMouseDown(event);
    m_shower->isMouseDown(true);
}

void GameStep3::onMouseUp(rt::Event& event) {
    if (!m_shower)
        return;
    BaseGameStep::onMouseUp(event);
    m_shower->isMouseDown(false);
}

void GameStep3::onEnterFrame(rt::Event&) {
    if (!m_shower)
        return;
    if (m_shower->canWash()) {
        std::erase_if(m_stains, [this](const std::shared_ptr<Waterstain>& stain) {
            if (!m_shower->wash(origin(*stain)))
                return false;
            // From 0, a stain reaches 20 after ten washed frames and leaves the list. The value 2
            // marks its first wash, so show runs once.
            stain->washTime += 2;
            stain->setAlpha(stain->washTime / WASH_TIME);
            if (stain->washTime == 2)
                stain->show();
            return stain->washTime >= WASH_TIME;
        });
        // One hit is enough for a drip: it is shown, started and dropped from the list, so later
        // frames do not restart it.
        std::erase_if(m_drips, [this](const std::shared_ptr<Drip>& drip) {
            if (!m_shower->wash(origin(*drip)))
                return false;
            drip->setAlpha(1);
            drip->show();
            return true;
        });
        std::erase_if(m_bubbles, [this](const std::shared_ptr<Bubble>& bubble) {
            if (!m_shower->wash(origin(*bubble)))
                return false;
            bubble->washTime += 2;
            if (bubble->washTime > Bubble::WASH_TIME)
                return false;
            showProgessBar();
            if (m_progressBar)
                m_progressBar->setValue(m_progressBar->value() + 1);
            bubble->setAlpha(1 - bubble->washTime / double(Bubble::WASH_TIME));
            if (bubble->washTime < Bubble::WASH_TIME)
                return false;
            bubble->remove();
            return true;
        });
    }
    // Tested even while the jet cannot wash yet, so a step with one bubble or none ends on its
    // first pressed frame with the shower.
    const bool done = (m_progressBar && m_progressBar->hasDone()) || m_bubbles.size() <= 1;
    if (done)
        finishWork();
}

void GameStep3::dispose() {
    BaseGameStep::dispose();
    m_start.disarm();
    // A shower never taken is silenced too: its loop must not run on into the next step.
    auto shower = m_shower ? m_shower : child<Shower>(m_main, "shower");
    if (shower) {
        shower->stopDrag();
        shower->dispose();
    }
}

}  // namespace sudrovan
