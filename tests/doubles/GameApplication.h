#pragma once
// An application on the game's stage (size and frame rate), as the program makes it: the
// services with one instance work through its stage.
#include <cstdint>

#include "RunServices.h"
#include "app/GameStage.h"
#include "runtime/application/Application.h"

namespace sudrovan {

class GameApplication : public rt::Application {
  public:
    explicit GameApplication(uint64_t seed = 1)
        : Application(kStageWidth, kStageHeight, kFrameRate, seed) {
        handStageToServices(stage());
    }
};

}  // namespace sudrovan
