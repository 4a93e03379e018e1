#pragma once
// The white-out of a step change: a white cover over the whole screen that fades away in 1.5 s.
// The layer is set once by the root; instances hold nothing.
#include <memory>

#include "runtime/display/Container.h"
#include "webgame/interfaces/IDispose.h"

namespace sudrovan {

class FadeScreenHelp : public IDispose {
  public:
    static void setStage(const std::shared_ptr<rt::Container>& stage);
    static std::shared_ptr<rt::Container> stage();

    // Adds one white-out on top of the layer; it removes itself when it has faded.
    void start();
    void dispose() override {}
};

}  // namespace sudrovan
