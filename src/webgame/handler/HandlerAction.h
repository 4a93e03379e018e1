#pragma once
// A function with its arguments bound at construction, called later by whoever holds it (frame
// hooks, mostly). Copies share nothing mutable: the arguments are copied into each.
#include <functional>
#include <tuple>
#include <utility>

#include "webgame/handler/IHandlerAction.h"

namespace sudrovan {

class HandlerAction : public IHandlerAction {
  public:
    HandlerAction() = default;
    template <class F, class... Args>
    requires std::is_invocable_v<F&, Args&...>
    explicit HandlerAction(F fn, Args... args)
        : m_call([fn = std::move(fn), bound = std::make_tuple(std::move(args)...)]() mutable {
              std::apply(fn, bound);
          }) {}

    void execute() const override {
        if (m_call)
            m_call();
    }
    explicit operator bool() const { return static_cast<bool>(m_call); }

  private:
    // mutable: a bound callable may keep state between calls, as a plain function call would.
    mutable std::function<void()> m_call;
};

}  // namespace sudrovan
