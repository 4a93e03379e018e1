#pragma once
// Step of the roof wipe. Until its screen is built it only holds the main stage clip on its frame; the
// placeholder scene there leads on.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class GameStep7 : public PassThroughStep {};

}  // namespace sudrovan
