#pragma once
// Step 12: the scene clip on its frame of the main stage clip runs the step.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep12 : public PassThroughStep {};

}  // namespace sudrovan
