/*
 * Decides from two counters and two flags whether to ask for a rating, and shows the question as a
 * panel. Each answer first updates that state and then goes through answer(), so a listener
 * already sees the result.
 */
#include "runtime/services/SimulatedRatingExtension.h"

#include "runtime/display/Stage.h"
#include "runtime/services/SimulatedPanel.h"

namespace rt {

// With thresholds of 3 launches and 5 events, 3 launches and 4 events are not enough; the fifth
// event makes it true.
bool SimulatedRatingExtension::areConditionsMet() const {
    return !m_never && !m_rated && m_launches >= m_thresholds.launches &&
           m_events >= m_thresholds.events;
}

void SimulatedRatingExtension::showPrompt(const RatingTexts& texts) {
    // The conditions are not tested here; the caller decides when to ask.
    if (m_panel)
        return;
    m_panel = makeSimulatedPanel("simRating", m_stage.stageWidth(), m_stage.stageHeight(),
                                 texts.title, texts.message,
                                 {{"simRate", texts.rate, 0x3FAF45,
                                   [this] {
                                       m_rated = true;
                                       answer(rating::RATE_CHOSEN);
                                   }},
                                  {"simLater", texts.later, 0x2E8FE0,
                                   [this] {
                                       resetConditions();
                                       answer(rating::LATER_CHOSEN);
                                   }},
                                  {"simNever", texts.never, 0xE0453A, [this] {
                                       m_never = true;
                                       answer(rating::NEVER_CHOSEN);
                                   }}});
    m_stage.addChild(m_panel);
    dispatchEvent(rating::DIALOG_SHOWN);
}

void SimulatedRatingExtension::answer(const char* event) {
    if (m_panel && m_panel->parent())
        m_panel->parent()->removeChild(*m_panel);
    // Cleared before the event, so that a listener may prompt again without being turned away by
    // showPrompt().
    m_panel.reset();
    dispatchEvent(event);
}

}  // namespace rt
