// The white-out of a step change hides the whole screen, wholly white in the frame of the change
// (so that the renderer can leave the new screen for the spare time after it), then fades away.
#include "webgame/gameHelp/FadeScreenHelp.h"

#include <gtest/gtest.h>

#include "runtime/application/Application.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Cover.h"

namespace sudrovan {
namespace {

TEST(FadeScreenHelp, CoversTheFrameOfTheChangeThenFadesAndGoes) {
    rt::Application app{1280, 768, 24};
    auto layer = std::make_shared<rt::Container>();
    app.stage().addChild(layer);
    FadeScreenHelp::setStage(layer);
    FadeScreenHelp().start();
    const auto cover = layer->getChildByName("whiteOut");
    ASSERT_TRUE(cover);

    app.runFrame(app.frameMilliseconds());  // the frame of the change
    EXPECT_EQ(cover->alpha(), 1.0);
    EXPECT_TRUE(rt::Cover::find(app.stage(), rt::Matrix{}, 1280, 768, 64).found());

    app.runFrame(app.frameMilliseconds());
    EXPECT_LT(cover->alpha(), 1.0);
    EXPECT_FALSE(rt::Cover::find(app.stage(), rt::Matrix{}, 1280, 768, 64).found());
    for (int i = 0; i < 40 && layer->numChildren() > 0; ++i)
        app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(layer->numChildren(), 0);  // gone after its 1.5 s
    FadeScreenHelp::setStage(nullptr);
}

}  // namespace
}  // namespace sudrovan
