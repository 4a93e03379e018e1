#pragma once
// Step 5: the scene clip on its frame of the main stage clip runs the step.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep5 : public PassThroughStep {};

}  // namespace sudrovan
