#pragma once
// Step of the vehicle choice. Until its screen is built it only holds the main stage clip on its frame; the
// placeholder scene there leads on.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep1 : public PassThroughStep {};

}  // namespace sudrovan
