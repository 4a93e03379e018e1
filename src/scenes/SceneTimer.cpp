/*
 * Keeps one delayed action on the current application's scheduler; without an application, after
 * only cancels the pending one.
 */
#include "scenes/SceneTimer.h"

#include "runtime/application/Application.h"

namespace sudrovan {

void SceneTimer::after(double ms, std::function<void()> action) {
    cancel();
    if (auto* app = rt::Application::current())
        m_timer = app->scheduler().setTimeout(std::move(action), ms);
}

void SceneTimer::cancel() {
    m_timer.reset();
}

}  // namespace sudrovan
