// The content the three drive scenes look up, on the real main stage clip: the scene on each of
// its frames and the children it needs there, on every vehicle frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "doubles/GameApplication.h"
#include "fixtures/ContentFixture.h"
#include "library/game/GameLibrary.h"
#include "runtime/application/Application.h"
#include "runtime/display/Clip.h"
#include "scenes/DestinationChoiceClip.h"
#include "scenes/DriveClip.h"
#include "scenes/TapToContinueClip.h"
#include "webgame/API.h"

namespace sudrovan {
namespace {

// Holds the main stage clip that each test steps to its scene's frame. The frame numbers 10, 12
// and 13 are written into the tests, so moving a scene along the main timeline means changing them
// too.
class DriveContent : public testing::ContentFixture<> {
  protected:
    std::shared_ptr<rt::Clip> main;

    void SetUp() override {
        // The base goes first, because the clip is made from the library inherited from it.
        ContentFixture::SetUp();
        main = library.createAs<rt::Clip>("MainStageClip");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use main
        // without checking it.
        ASSERT_TRUE(main);
    }

    // The one scene clip of main frame `frame`, of class T.
    template <class T>
    std::shared_ptr<T> sceneOn(int frame) {
        // The children depend on the frame, so the jump comes before the search. The search goes
        // by class and not by instance name.
        main->gotoAndStop(frame);
        std::shared_ptr<T> found;
        for (int i = 0; i < main->numChildren(); ++i)
            if (auto s = std::dynamic_pointer_cast<T>(main->getChildAt(i)))
                found = s;
        // ASSERT cannot be used in a function that returns a value, so a miss is recorded here and
        // null is returned. Each caller must assert the result before using it.
        EXPECT_TRUE(found) << "main frame " << frame;
        return found;
    }
};

TEST_F(DriveContent, StartSceneHasItsKeyOnEveryVehicleFrame) {
    auto scene = sceneOn<TapToContinueClip>(10);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->totalFrames(), 8);
    for (int n = 1; n <= 8; ++n) {
        // Frames count from 1, so frame n belongs to vehicle n.
        scene->gotoAndStop(n);
        EXPECT_TRUE(std::dynamic_pointer_cast<rt::Container>(scene->getChildByName("aaa")))
            << "vehicle " << n;
    }
}

TEST_F(DriveContent, DriveHasItsLengthAndEachVehiclesOwnAnimation) {
    auto scene = sceneOn<DriveClip>(12);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->totalFrames(), DriveClip::LAST_FRAME);
    auto mc = std::dynamic_pointer_cast<rt::Clip>(scene->getChildByName("mc"));
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->totalFrames(), 8);
    for (int n = 1; n <= 8; ++n) {
        mc->gotoAndStop(n);
        // Asserted first, because the next check reads child 0.
        ASSERT_GT(mc->numChildren(), 0) << "vehicle " << n;
        EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(mc->getChildAt(0))) << "vehicle " << n;
    }
}

TEST_F(DriveContent, DestinationHasTheVehicleThePlacesAndTheirButtons) {
    auto scene = sceneOn<DestinationChoiceClip>(13);
    ASSERT_TRUE(scene);
    // The choice frame is also the last one, so the length and the jump below share one constant.
    EXPECT_EQ(scene->totalFrames(), DestinationChoiceClip::CHOICE_FRAME);
    scene->gotoAndStop(DestinationChoiceClip::CHOICE_FRAME);
    auto che = std::dynamic_pointer_cast<rt::Clip>(scene->getChildByName("che"));
    ASSERT_TRUE(che);
    EXPECT_EQ(che->totalFrames(), 8);
    for (int k = 1; k <= 3; ++k) {
        // For k = 2 the names are "aa2" and "a2", and "mc" is looked up inside "a2".
        const std::string n = std::to_string(k);
        EXPECT_TRUE(std::dynamic_pointer_cast<rt::Container>(scene->getChildByName("aa" + n))) << k;
        auto place = std::dynamic_pointer_cast<rt::Container>(scene->getChildByName("a" + n));
        ASSERT_TRUE(place) << k;
        auto mc = std::dynamic_pointer_cast<rt::Clip>(place->getChildByName("mc"));
        ASSERT_TRUE(mc) << k;
        // PLACE_X is read at 1 to 3, the place's own number, with no shift to a zero-based index.
        EXPECT_EQ(mc->totalFrames(), 3);
        // Where the vehicle stops, the place stands.
        EXPECT_EQ(place->x(), DestinationChoiceClip::PLACE_X[static_cast<size_t>(k)]);
    }
}

}  // namespace
}  // namespace sudrovan
