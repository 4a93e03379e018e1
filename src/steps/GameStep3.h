#pragma once
// Step of the shower step. Until its screen is built it only holds the main stage clip on its frame; the
// placeholder scene there leads on.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep3 : public PassThroughStep {};

}  // namespace sudrovan
