/*
 * Swallows mouse presses, releases and clicks on a panel until the stage clock has moved the set
 * number of milliseconds past the moment of arming.
 */
#include "app/FreshPressGuard.h"

#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

void FreshPressGuard::arm(rt::DisplayObject& panel, rt::Stage& stage) {
    m_subscriptions.clear();
    m_stage = std::static_pointer_cast<const rt::Stage>(stage.self());
    m_openedAt = stage.now();
    for (const char* type : {rt::events::MOUSE_DOWN, rt::events::MOUSE_UP, rt::events::CLICK})
        m_subscriptions.listen(panel, type,
                               [this](rt::Event& e) {
                                   if (quiet())
                                       e.stopImmediatePropagation();
                               },
                               {.useCapture = true, .priority = 1000});
}

bool FreshPressGuard::quiet() const {
    auto stage = m_stage.lock();
    // The limit itself is already outside: armed at 1000 with 300 ms, 1299 is quiet and 1300 is
    // not.
    return (stage ? stage->now() : 0) - m_openedAt < m_ms;
}

}  // namespace sudrovan
