#pragma once
// Step 14: the scene clip on its frame of the main stage clip runs the step.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep14 : public PassThroughStep {};

}  // namespace sudrovan
