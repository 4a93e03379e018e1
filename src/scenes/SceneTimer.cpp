/*
 * Keeps at most one scheduler timeout pending: after() clears the earlier one before arming, and
 * m_id, with 0 for idle, tells cancel() whether there is something to clear.
 */
#include "scenes/SceneTimer.h"

#include "runtime/application/Application.h"

namespace sudrovan {

void SceneTimer::after(double ms, std::function<void()> action) {
    cancel();
    auto* app = rt::Application::current();
    if (!app)
        return;
    m_id = app->scheduler().setTimeout(
        [this, action = std::move(action)] {
            // Zeroed before the action runs, so an action that calls after() again keeps its new
            // id.
            m_id = 0;
            action();
        },
        ms);
}

void SceneTimer::cancel() {
    if (m_id == 0)
        return;
    if (auto* app = rt::Application::current())
        app->scheduler().clear(m_id);
    m_id = 0;
}

}  // namespace sudrovan
