#pragma once
// The one event bus of the run, made on first use. `reset` starts a new run's bus (the old
// subscriptions go with the old one); tests that need a clean bus call it.
#include <cstdint>

#include "webgame/common/BusEventListener.h"

namespace sudrovan {

class API {
  public:
    static BusEventListener& eventListener();
    static void reset();
    // Grows with every reset: a service that subscribed once can tell the bus is new.
    static uint64_t generation();
};

}  // namespace sudrovan
