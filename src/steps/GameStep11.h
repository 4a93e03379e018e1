#pragma once
// Step 11: the scene clip on its frame of the main stage clip runs the step.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep11 : public PassThroughStep {};

}  // namespace sudrovan
