#pragma once
// Step 10: the scene clip on its frame of the main stage clip runs the step.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep10 : public PassThroughStep {};

}  // namespace sudrovan
