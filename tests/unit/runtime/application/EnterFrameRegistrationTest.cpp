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

// The stage keeps the frame listeners: an object is heard from the time it listens on a stage,
// or joins one listening, and goes on hearing frames after it leaves, until it stops listening.
TEST(EnterFrameRegistration, TheStageDeliversFramesFromWhenAListenerReachesIt) {
    sudrovan::GameApplication app;
    auto holder = std::make_shared<Container>();
    auto counter = std::make_shared<FrameCounter>();
    holder->addChild(counter);
    app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(counter->frames, 0) << "never on a stage: no stage to hear from";
    app.stage().addChild(holder);
    app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(counter->frames, 1);
    app.stage().removeChild(*holder);
    app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(counter->frames, 2);
    counter->removeAllEventListeners();
    app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(counter->frames, 2);
}

TEST(EnterFrameRegistration, AnObjectRegisteredByHandHearsFramesOffTheStage) {
    sudrovan::GameApplication app;
    auto counter = std::make_shared<FrameCounter>();
    app.stage().registerEnterFrame(counter);
    app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(counter->frames, 1);
}

}  // namespace
}  // namespace rt
