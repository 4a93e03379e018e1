#include <gtest/gtest.h>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {
namespace {

// Objects that start listening for frames while they are being made (before anyone owns them).
class FrameCounter : public Container {
  public:
    FrameCounter() {
        addEventListener(events::ENTER_FRAME, [this] { ++frames; });
    }
    int frames = 0;
};

TEST(EnterFrameRegistration, ListenerAddedInTheConstructorHearsFrames) {
    sudrovan::GameApplication app;
    auto counter = std::make_shared<FrameCounter>();
    app.stage().addChild(counter);
    app.runFrame(app.frameMilliseconds());
    app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(counter->frames, 2);
}

}  // namespace
}  // namespace rt
