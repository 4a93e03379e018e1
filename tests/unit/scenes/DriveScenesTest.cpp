// The three scenes between the repairs and the last task: the tap that sets the vehicle going,
// the drive through town and the choice of where the vehicle belongs. Each stands on a small main
// clip with the shared next and skip buttons, as on the real one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "doubles/GameApplication.h"
#include "fixtures/AudioTestSounds.h"
#include "library/drive/DestinationSymbol.h"
#include "library/drive/DriveSymbol.h"
#include "library/drive/TapToContinueSymbol.h"
#include "library/kit/wash/WashSymbols.h"
#include "runtime/application/Application.h"
#include "runtime/audio/HeadlessMixer.h"
#include "runtime/display/Stage.h"
#include "scenes/DestinationChoiceClip.h"
#include "scenes/DriveClip.h"
#include "scenes/TapToContinueClip.h"
#include "webgame/API.h"
#include "webgame/DataVo.h"
#include "webgame/common/GameType.h"
#include "webgame/common/MusicController.h"

namespace sudrovan {
namespace {

using DC = DestinationChoiceClip;

// 500 ms at 24 frames a second, and one frame more for the clock's rounding.
constexpr int kResultFrames = 13;
constexpr int kDriveFrames = 13;  // 0.5 s, rounded up likewise

// Sets up what the scenes share: sounds and a mixer, the symbols, and a main clip with the next
// and skip buttons. The end of a scene is observed as a NEXT_GAME event counted in `nextGames`, so
// a count of 1 also proves that the scene did not report twice.
class DriveScenes : public ::testing::Test {
  protected:
    sudrovan::GameApplication app;
    rt::SoundLibrary sounds;
    // Built on `sounds` and declared after it, so it is destroyed first. The platform gets plain
    // pointers to both, which is why they must outlive the scenes on the stage.
    std::unique_ptr<rt::HeadlessMixer> mixer;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    rt::SymbolLibrary library;
    std::shared_ptr<rt::Container> main = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> next, skip;
    int nextGames = 0;

    void SetUp() override {
        for (const char* name : {"Kaiche", "cheer", "hmm"})
            rt::testing::addTestSound(sounds, name, 3000);
        mixer = std::make_unique<rt::HeadlessMixer>(sounds);
        app.platform().sounds = &sounds;
        app.platform().mixer = mixer.get();
        // API and MusicController are reached statically and outlast a single test, so they are
        // reset here and again in TearDown. The listener below captures this fixture and must not
        // be called after it is gone.
        API::reset();
        MusicController::resetInstance();
        API::eventListener().add(GameType::NEXT_GAME, [this](const BusEvent&) { ++nextGames; });
        defineWashSymbols(library, art);  // the start key's hint
        defineTapToContinue(library, art);
        defineDrive(library, art);
        defineDestinationChoice(library, art);
        app.stage().addChild(main);
        // Both buttons must stand on `main` before show() runs, because a starting scene hides the
        // next button and listens to the skip button.
        next = button("btnNext", 1160, 660);
        skip = button("skipBtn", 1170, 90);
    }
    void TearDown() override {
        // Scenes stop their hum as they leave the stage: let them while the sounds are there.
        app.stage().removeChildren();
        API::reset();
        MusicController::resetInstance();
    }
    std::shared_ptr<rt::Container> button(const char* name, double x, double y) {
        auto b = std::make_shared<rt::Container>();
        b->setName(name);
        b->graphics().beginFill(0x3FAF45);
        b->graphics().drawCircle(0, 0, 53);
        b->graphics().endFill();
        b->setPosition(x, y);
        main->addChild(b);
        return b;
    }
    // The scene clip of a main frame, shown below the shared buttons with vehicle `petNo`.
    template <class T>
    std::shared_ptr<T> show(const char* symbol, int petNo) {
        // Set before the scene is created and its scripts run, since the scene picks its vehicle
        // from it: the start scene shown with 6 stands on frame 6.
        DataVo::petNo = petNo;
        auto scene = library.createAs<T>(symbol);
        // This failure does not end the test, and the result can be null, so callers assert it
        // before they use it.
        EXPECT_TRUE(scene) << symbol;
        if (scene) {
            // Index 0 keeps the scene under the buttons; on top it could cover them and take their
            // taps.
            main->addChildAt(scene, 0);
            app.runPendingScripts();
        }
        return scene;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    // A finger's tap on the middle of `o`, between two frames.
    void tap(const rt::DisplayObject& o) {
        // The bounds are used as pointer coordinates on the stage. For the next button they run
        // from 1107 to 1213 and from 607 to 713, which gives a tap at (1160,660). No time passes
        // here, so whatever a tap changes at once can be checked right after it.
        const rt::Rect b = o.getBounds(nullptr);
        const double x = b.x + b.width / 2, y = b.y + b.height / 2;
        app.pointerMove(x, y);
        app.pointerDown(x, y);
        app.pointerUp(x, y);
    }
    static bool humming() { return MusicController::getInstance().isActive(DriveClip::ENGINE); }
};

// ---- tap to continue ---------------------------------------------------------------------------

TEST_F(DriveScenes, StartKeyAnswersOnlyOnceArmedAndOneTapEnds) {
    auto scene = show<TapToContinueClip>("TapToContinue", 6);
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->currentFrame(), 6);
    EXPECT_FALSE(next->visible());
    auto aaa = scene->getChildByName("aaa");
    ASSERT_TRUE(aaa);
    auto key = std::dynamic_pointer_cast<rt::Container>(aaa);
    EXPECT_FALSE(key->buttonMode());
    tap(*aaa);  // within the first 10 ms
    EXPECT_EQ(nextGames, 0);
    // One frame lasts about 42 ms, well past the 10 ms after which the key is armed.
    frames(1);
    EXPECT_TRUE(key->buttonMode()) << "armed: the hand cursor shows";
    EXPECT_EQ(scene->currentFrame(), 6) << "it stays on its vehicle";
    tap(*aaa);
    EXPECT_EQ(nextGames, 1);
    EXPECT_FALSE(next->visible()) << "the scene ends without the next button";
    // The scene has ended, so neither the key nor the skip button may report a second time.
    tap(*aaa);
    tap(*skip);
    EXPECT_EQ(nextGames, 1);
}

TEST_F(DriveScenes, StartSceneSkipsFromTheStartAndBearsASecondTeardown) {
    auto scene = show<TapToContinueClip>("TapToContinue", 2);
    ASSERT_TRUE(scene);
    EXPECT_TRUE(skip->visible());
    // No frame has run yet, so the skip button must work before the key does.
    tap(*skip);
    EXPECT_EQ(nextGames, 1);
    // Skipping has already ended the scene, which makes this the second teardown. The two frames
    // after it outlast the arming delay, so a delay left running would show up as a key that
    // answers.
    scene->distory();
    frames(2);
    tap(*scene->getChildByName("aaa"));
    EXPECT_EQ(nextGames, 1) << "the arming was cancelled with the scene";
}

// ---- drive -------------------------------------------------------------------------------------

TEST_F(DriveScenes, DriveHumsUntilItsLastFrameThenShowsNext) {
    auto scene = show<DriveClip>("Drive", 3);
    ASSERT_TRUE(scene);
    auto mc = std::dynamic_pointer_cast<rt::Clip>(scene->getChildByName("mc"));
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->currentFrame(), 3);
    EXPECT_TRUE(humming());
    // The scene starts on frame 1, so this many frames lead to the one just before the last, where
    // the hum must still run and the next button must still be hidden.
    frames(DriveClip::LAST_FRAME - 2);
    EXPECT_EQ(scene->currentFrame(), DriveClip::LAST_FRAME - 1);
    EXPECT_TRUE(humming());
    EXPECT_FALSE(next->visible());
    frames(1);
    EXPECT_EQ(scene->currentFrame(), DriveClip::LAST_FRAME);
    EXPECT_FALSE(humming());
    EXPECT_TRUE(next->visible());
    // The drive does not go on by itself: it waits on its last frame until the next button is
    // tapped.
    frames(10);
    EXPECT_EQ(scene->currentFrame(), DriveClip::LAST_FRAME);
    EXPECT_EQ(nextGames, 0);
    tap(*next);
    EXPECT_EQ(nextGames, 1);
}

TEST_F(DriveScenes, SkipDuringTheDriveStopsTheHumAndTheVehicleAtOnce) {
    auto scene = show<DriveClip>("Drive", 8);
    ASSERT_TRUE(scene);
    frames(30);
    tap(*skip);
    EXPECT_EQ(nextGames, 1);
    EXPECT_FALSE(humming());
    auto mc = std::dynamic_pointer_cast<rt::Container>(scene->getChildByName("mc"));
    ASSERT_TRUE(mc && mc->numChildren() > 0);
    // The vehicle is a clip with its own timeline inside "mc", so stopping the scene alone would
    // leave it playing.
    auto vehicle = std::dynamic_pointer_cast<rt::Clip>(mc->getChildAt(0));
    ASSERT_TRUE(vehicle);
    EXPECT_FALSE(vehicle->isPlaying());
    const int at = scene->currentFrame();
    frames(10);
    EXPECT_EQ(scene->currentFrame(), at);
    // The skip has already ended the scene; a further teardown must not report it again.
    scene->distory();
    EXPECT_EQ(nextGames, 1);
}

TEST_F(DriveScenes, WheelsTurnWhileTheRoadMovesAndRestWhenItStops) {
    auto scene = show<DriveClip>("Drive", 5);
    ASSERT_TRUE(scene);
    auto mc = std::dynamic_pointer_cast<rt::Container>(scene->getChildByName("mc"));
    auto front = mc->findDescendant("wheelFront");
    ASSERT_TRUE(front);
    frames(40);  // cruising: the vehicle stands still on screen, the road runs
    const double a = front->rotation();
    frames(3);
    EXPECT_NE(front->rotation(), a);
    // A full length on top of the frames already played is sure to pass the end, where the scene
    // stops.
    frames(DriveClip::LAST_FRAME);
    const double resting = front->rotation();
    // Exact equality is right here: a wheel at rest is not turned at all, so its value cannot
    // drift.
    frames(5);
    EXPECT_EQ(front->rotation(), resting);
}

// ---- destination -------------------------------------------------------------------------------

struct Choice {
    int petNo;
    int place;
};

class Destination : public DriveScenes, public ::testing::WithParamInterface<Choice> {};

// Police vehicles belong at the police station, fire vehicles at the fire station, the
// ambulance and the doctor's car at the hospital.
int expectedPlace(int petNo) {
    // Vehicles 1 to 3 give place 3, 4 to 6 give place 1, and 7 and 8 give place 2. So 3 and 4,
    // though neighbours, belong at different places.
    return petNo <= 3 ? 3 : petNo <= 6 ? 1 : 2;
}

// Follows one choice through its two timed stages, the drive and then the result. A right choice
// ends the scene; a wrong one must put everything back so that the child can choose again.
TEST_P(Destination, ArrivalShowsTheResultThenEndsOrSendsTheVehicleBack) {
    const auto [petNo, place] = GetParam();
    const bool right = place == expectedPlace(petNo);
    auto scene = show<DC>("DestinationChoice", petNo);
    ASSERT_TRUE(scene);
    frames(DC::CHOICE_FRAME - 1);
    ASSERT_EQ(scene->currentFrame(), DC::CHOICE_FRAME);
    auto che = std::dynamic_pointer_cast<rt::Clip>(scene->getChildByName("che"));
    ASSERT_TRUE(che);
    EXPECT_EQ(che->currentFrame(), petNo);
    EXPECT_EQ(che->x(), DC::WAIT_X);
    // The clip "mc" inside "a1" to "a3" shows the state of that place by its frame: IDLE, RIGHT or
    // WRONG.
    auto mc = std::dynamic_pointer_cast<rt::Clip>(
        std::dynamic_pointer_cast<rt::Container>(scene->getChildByName("a" + std::to_string(place)))
            ->getChildByName("mc"));
    ASSERT_TRUE(mc);

    // Taps go to the "aa" child, not to the "a" child that shows the result. The scene must be
    // busy before a frame has run, or a quick second tap could start another drive.
    tap(*scene->getChildByName("aa" + std::to_string(place)));
    EXPECT_TRUE(scene->busy());
    // Thirteen frames are enough for the drive but leave the result, which lasts just as long,
    // still showing. That is why the scene has not ended yet in the checks below.
    frames(kDriveFrames);
    EXPECT_FALSE(che->visible());
    EXPECT_EQ(che->x(), DC::PLACE_X[static_cast<size_t>(place)]);
    EXPECT_EQ(mc->currentFrame(), right ? DC::RIGHT : DC::WRONG);
    EXPECT_EQ(nextGames, 0);
    frames(kResultFrames);
    if (right) {
        EXPECT_EQ(nextGames, 1) << "the right place ends the scene by itself";
        EXPECT_FALSE(next->visible());
    } else {
        EXPECT_EQ(nextGames, 0);
        EXPECT_TRUE(che->visible());
        EXPECT_EQ(che->x(), DC::WAIT_X);
        EXPECT_EQ(mc->currentFrame(), DC::IDLE);
        EXPECT_FALSE(scene->busy());
    }
}

// Eight vehicles times three places make 24 cases. Each vehicle has one right place, so 8 of them
// end the scene and 16 send the vehicle back.
std::vector<Choice> everyChoice() {
    std::vector<Choice> all;
    for (int petNo = 1; petNo <= 8; ++petNo)
        for (int place = 1; place <= 3; ++place)
            all.push_back({petNo, place});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicleAndPlace, Destination, ::testing::ValuesIn(everyChoice()),
                         [](const auto& info) {
                             // Builds names such as "vehicle4place1". GoogleTest needs them unique
                             // and without spaces or dashes.
                             return "vehicle" + std::to_string(info.param.petNo) + "place" +
                                    std::to_string(info.param.place);
                         });

TEST_F(DriveScenes, TapsDuringADriveOrItsResultAreIgnored) {
    auto scene = show<DC>("DestinationChoice", 4);  // belongs at the fire station, place 1
    ASSERT_TRUE(scene);
    frames(DC::CHOICE_FRAME - 1);
    auto che = scene->getChildByName("che");
    auto place = [&](int k) {
        return std::dynamic_pointer_cast<rt::Clip>(
            std::dynamic_pointer_cast<rt::Container>(scene->getChildByName("a" + std::to_string(k)))
                ->getChildByName("mc"));
    };
    auto aa = [&](int k) { return scene->getChildByName("aa" + std::to_string(k)); };

    tap(*aa(2));  // the hospital: wrong
    frames(3);
    // Three frames into the drive, taps on the right place and on the third one must not redirect
    // the vehicle.
    tap(*aa(1));
    tap(*aa(3));
    // The ten frames that are left of the drive's thirteen.
    frames(kDriveFrames - 3);
    EXPECT_EQ(che->x(), DC::PLACE_X[2]) << "the first choice drove on";
    EXPECT_EQ(place(2)->currentFrame(), DC::WRONG);
    EXPECT_EQ(place(1)->currentFrame(), DC::IDLE);
    tap(*aa(1));  // during the result
    frames(kResultFrames);
    EXPECT_EQ(place(1)->currentFrame(), DC::IDLE);
    EXPECT_EQ(che->x(), DC::WAIT_X);
    EXPECT_FALSE(scene->busy());

    // Once the wrong result is over the scene takes taps again, and the same place that was
    // ignored twice now ends it.
    tap(*aa(1));
    frames(kDriveFrames);
    EXPECT_EQ(place(1)->currentFrame(), DC::RIGHT);
    frames(kResultFrames);
    EXPECT_EQ(nextGames, 1);
}

TEST_F(DriveScenes, SkipDuringTheIntroductionStopsItsTimeline) {
    auto scene = show<DC>("DestinationChoice", 7);
    ASSERT_TRUE(scene);
    frames(5);
    tap(*skip);
    EXPECT_EQ(nextGames, 1);
    const int at = scene->currentFrame();
    // Makes sure that the skip fell within the introduction; otherwise the clip would be at rest
    // anyway and the next check would prove nothing.
    EXPECT_LT(at, DC::CHOICE_FRAME);
    // Enough frames to reach the choice from anywhere in the introduction if the timeline were
    // still running.
    frames(DC::CHOICE_FRAME);
    EXPECT_EQ(scene->currentFrame(), at);
    EXPECT_EQ(nextGames, 1);
}

TEST_F(DriveScenes, SkipDuringADriveEndsTheSceneWithoutAnArrival) {
    auto scene = show<DC>("DestinationChoice", 1);
    ASSERT_TRUE(scene);
    frames(DC::CHOICE_FRAME - 1);
    auto che = scene->getChildByName("che");
    // The right place is chosen on purpose: if the drive went on after the skip, its arrival would
    // end the scene a second time and raise the count to 2.
    tap(*scene->getChildByName("aa3"));  // the right place
    // Four of thirteen frames, so the vehicle is still on its way when its position is read.
    frames(4);
    const double stoppedAt = che->x();
    tap(*skip);
    EXPECT_EQ(nextGames, 1);
    EXPECT_FALSE(humming());
    // Covers the rest of the drive and a whole result, so a late arrival would show in the
    // position, the visibility or one of the places.
    frames(kDriveFrames + kResultFrames);
    EXPECT_EQ(che->x(), stoppedAt) << "the drive was stopped where it was";
    EXPECT_TRUE(che->visible());
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(
            std::static_pointer_cast<rt::Clip>(std::static_pointer_cast<rt::Container>(
                                                   scene->getChildByName("a" + std::to_string(k)))
                                                   ->getChildByName("mc"))
                ->currentFrame(),
            DC::IDLE);
    EXPECT_EQ(nextGames, 1);
    scene->distory();
    EXPECT_EQ(nextGames, 1);
}

}  // namespace
}  // namespace sudrovan
