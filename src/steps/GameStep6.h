#pragma once
// Step 6: the scene clip on its frame of the main stage clip runs the step.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep6 : public PassThroughStep {};

}  // namespace sudrovan
