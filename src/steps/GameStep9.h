#pragma once
// Step 9: the scene clip on its frame of the main stage clip runs the step.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep9 : public PassThroughStep {};

}  // namespace sudrovan
