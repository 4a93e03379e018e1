#pragma once
// Evaluates `until`/`expect` conditions against the running program.
// A free function over the target; it owns nothing.
#include <string>

#include "runtime/platform/headless/HarnessTarget.h"
#include "runtime/platform/headless/ScriptCommand.h"

namespace rt::script {

constexpr double kValueTolerance = 1e-6;  // numbers compare equal this close

struct Verdict {
    bool held = false;
    std::string detail;  // the state actually found, e.g. "step is 3" or "not visible (...)"
};

// A condition whose value cannot be had (game value not available, node missing, node not a
// clip) does not hold, with or without `not`.
Verdict evaluate(const Condition& condition, HarnessTarget& target);

}  // namespace rt::script
