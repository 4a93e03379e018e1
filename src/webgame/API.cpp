/*
 * Keeps the bus and its generation count in a function-local static, so both exist from the first
 * call on.
 */
#include "webgame/API.h"

#include <memory>

namespace sudrovan {

namespace {
struct BusSlot {
    std::unique_ptr<BusEventListener> bus;
    uint64_t generation = 1;
};
BusSlot& slot() {
    static BusSlot s;
    return s;
}
}  // namespace

BusEventListener& API::eventListener() {
    auto& s = slot();
    if (!s.bus)
        s.bus = std::make_unique<BusEventListener>();
    return *s.bus;
}

void API::reset() {
    auto& s = slot();
    // Destroys the old bus: a reference kept from `eventListener` would dangle.
    s.bus = std::make_unique<BusEventListener>();
    ++s.generation;
}

uint64_t API::generation() {
    return slot().generation;
}

}  // namespace sudrovan
