/*
 * Filters mouse events by age: `arm` stamps the application clock and hooks the panel, and each
 * hooked event asks `quiet` whether to stop.
 */
#include "app/FreshPressGuard.h"

#include "runtime/application/Application.h"
#include "runtime/events/EventTypes.h"

namespace sudrovan {

namespace {
double nowMs() {
    auto* app = rt::Application::current();
    return app ? app->now() : 0;
}
}  // namespace

void FreshPressGuard::arm(rt::DisplayObject& panel) {
    m_subscriptions.clear();
    m_openedAt = nowMs();
    for (const char* type : {rt::events::MOUSE_DOWN, rt::events::MOUSE_UP, rt::events::CLICK})
        m_subscriptions.listen(panel, type,
                               [this](rt::Event& e) {
                                   if (quiet())
                                       e.stopImmediatePropagation();
                               },
                               {.useCapture = true, .priority = 1000});
}

// With the default 300 ms and a panel opened at 1000, a press at 1299 is swallowed and one at 1300
// passes.
bool FreshPressGuard::quiet() const {
    return nowMs() - m_openedAt < m_ms;
}

}  // namespace sudrovan
