#pragma once
// Step of the home screen. Until its screen is built it only holds the main stage clip on its frame; the
// placeholder scene there leads on.
#include "steps/PassThroughStep.h"

namespace sudrovan {

class HomeGameStep : public PassThroughStep {};

}  // namespace sudrovan
