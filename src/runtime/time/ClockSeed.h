#pragma once
// A seed for the random source that differs from run to run, for when none was asked for.
#include <cstdint>

namespace rt {

uint64_t clockSeed();

}  // namespace rt
