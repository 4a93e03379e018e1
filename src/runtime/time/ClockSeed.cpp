/*
 * Uses the high-resolution clock's current tick count as a seed.
 */
#include "runtime/time/ClockSeed.h"

#include <chrono>

namespace rt {

uint64_t clockSeed() {
    return static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace rt
