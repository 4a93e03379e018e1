#pragma once
// Step 8: the scene clip on its frame of the main stage clip runs the step.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep8 : public PassThroughStep {};

}  // namespace sudrovan
