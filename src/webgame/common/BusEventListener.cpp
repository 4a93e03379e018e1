/*
 * Keeps the handlers of each type in the order they were added and calls them in that order on the
 * sender's own stack.
 */
#include "webgame/common/BusEventListener.h"

namespace sudrovan {

void BusEventListener::add(const std::string& type, Handler handler) {
    // An empty handler is dropped here, since calling it during a delivery would throw and keep
    // the later handlers from being reached.
    if (handler)
        m_handlers[type].push_back(std::move(handler));
}

void BusEventListener::send(const std::string& type, BusValue data, BusValue dataType,
                            BusValue helpData) {
    const auto it = m_handlers.find(type);
    if (it == m_handlers.end())
        return;
    const BusEvent event{type, std::move(data), std::move(dataType), std::move(helpData)};
    // A copy: a handler may subscribe further handlers while this delivery runs.
    const auto handlers = it->second;
    for (const auto& handler : handlers)
        handler(event);
}

bool BusEventListener::hasHandler(const std::string& type) const {
    const auto it = m_handlers.find(type);
    return it != m_handlers.end() && !it->second.empty();
}

}  // namespace sudrovan
