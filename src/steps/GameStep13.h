#pragma once
// Step 13: the scene clip on its frame of the main stage clip runs the step.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep13 : public PassThroughStep {};

}  // namespace sudrovan
