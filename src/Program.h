#pragma once
// The whole program: builds the platform services, the library and the root, then runs the frame
// loop in a window or headless (under a script when one is given). Returns the exit code.
#include "CommandLine.h"

namespace sudrovan {

int runProgram(const Options& options);

}  // namespace sudrovan
