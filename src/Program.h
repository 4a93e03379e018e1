#pragma once
// The whole program: builds the platform services, the library and the root, then runs the frame
// loop in a window or headless (under a script when one is given). Returns the exit code.
#include <functional>
#include <ostream>

#include "CommandLine.h"

namespace sudrovan {

int runProgram(const Options& options);

// Runs `body` and gives its exit code; memory running out becomes exit 2 with one line on `err`
// saying so. Inputs are bounded well below what a machine holds, so it means a script (or a value
// given to one) asked for too much, and a script error is the verdict.
int runCatchingExhaustion(const std::function<int()>& body, std::ostream& err);

}  // namespace sudrovan
