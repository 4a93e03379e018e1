#pragma once
// Plays one-shot effect clips of the library on request from the bus: on top of the layer, with
// input blocked while they play, removed at their last frame. Set up once by the root.
#include <memory>

#include "runtime/display/Container.h"
#include "webgame/common/BusEvent.h"

namespace sudrovan {

class EffectManager {
  public:
    // Keeps the layer, subscribes the bus's EFFECT (once per bus) and makes the input blocker.
    static void init(const std::shared_ptr<rt::Container>& container);
    // The bus handler: data = effect name, dataType = sound name, helpData = position.
    static void onEffect(const BusEvent& event);
    // The shared blocker (null before init).
    static std::shared_ptr<rt::Container> blocker();
};

}  // namespace sudrovan
