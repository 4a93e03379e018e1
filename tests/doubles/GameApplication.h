#pragma once
// An application on the game's stage (size and frame rate), as the program makes it.
#include <cstdint>

#include "app/GameStage.h"
#include "runtime/application/Application.h"

namespace sudrovan {

class GameApplication : public rt::Application {
  public:
    explicit GameApplication(uint64_t seed = 1)
        : Application(kStageWidth, kStageHeight, kFrameRate, seed) {}
};

}  // namespace sudrovan
