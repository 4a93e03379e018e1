#pragma once
// The fifteen steps in order: step n is shown on frame n + 1 of the main stage clip.
#include <functional>
#include <memory>
#include <vector>

#include "webgame/interfaces/IGameStep.h"

namespace sudrovan {

std::vector<std::function<std::unique_ptr<IGameStep>()>> makeStepTable();

}  // namespace sudrovan
