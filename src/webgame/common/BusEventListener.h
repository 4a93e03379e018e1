#pragma once
// The game's event bus: handlers by event type, delivery at once and in full before `send`
// returns. Subscriptions are permanent for the bus's life. Owned by `API`.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "webgame/common/BusEvent.h"

namespace sudrovan {

class BusEventListener {
  public:
    using Handler = std::function<void(const BusEvent&)>;

    void add(const std::string& type, Handler handler);
    // Builds the event and hands it to every handler of `type`; a type nobody added is dropped.
    // A handler may send again: that delivery completes before this one goes on.
    void send(const std::string& type, BusValue data = {}, BusValue dataType = {},
              BusValue helpData = {});

    bool hasHandler(const std::string& type) const;

  private:
    std::map<std::string, std::vector<Handler>, std::less<>> m_handlers;
};

}  // namespace sudrovan
