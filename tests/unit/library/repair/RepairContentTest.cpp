// The repair scenes' content, for every vehicle: the children their code looks up, on the frames
// where it looks for them, and scratches that lie on the vehicle's paint.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "doubles/GameApplication.h"
#include "fixtures/ContentFixture.h"
#include "library/game/GameLibrary.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "library/kit/vehicles/VehicleSymbols.h"
#include "library/repair/ScratchSymbols.h"
#include "runtime/application/Application.h"
#include "runtime/display/Clip.h"
#include "scenes/ScratchRepairClip.h"
#include "scenes/SirenDragScene.h"
#include "scenes/SirenRepairClip.h"
#include "scenes/SmallSceneClips.h"
#include "scenes/WheelChangeClip.h"
#include "scenes/WheelWorkClip.h"
#include "webgame/API.h"

namespace sudrovan {
namespace {

// The parameter is the vehicle number, from 1 to kVehicleCount. It serves as the frame of a scene
// clip, as the argument for building the vehicle, and as the ending of the wheel work symbol's
// name.
class RepairContent : public testing::ContentFixture<::testing::TestWithParam<int>> {
  protected:
    template <class T = rt::Clip>
    std::shared_ptr<T> scene(const char* symbol) {
        // Gives null when the symbol cannot be made as a T, so each test asserts the result before
        // using it.
        auto clip = library.createAs<T>(symbol);
        if (clip)
            clip->gotoAndStop(GetParam());
        return clip;
    }
    static void expectChildren(const rt::Container& c, std::initializer_list<const char*> names,
                               const std::string& where) {
        // EXPECT goes on after a miss, so one run reports every missing name together with where
        // it was looked for.
        for (const char* name : names)
            EXPECT_TRUE(c.getChildByName(name)) << name << " on " << where;
    }
};

TEST_P(RepairContent, ScratchSceneHasThreeScratchesOnThePaintAndBothTools) {
    auto s = scene<ScratchRepairClip>("ScratchRepairClip");
    ASSERT_TRUE(s);
    expectChildren(*s, {"tip1", "tip2", "tip3", "toolb", "toola", "tipb", "tipa"}, "scratches");
    auto car = buildVehicle(art, GetParam());
    // With the vehicle at the origin, the scratch spots can be tested as they are, with no offset
    // to add.
    car->setPosition(0, 0);
    auto outline = car->getChildByName("outline");
    ASSERT_TRUE(outline);
    for (const auto& spot : scratchSpots(art, GetParam()))
        EXPECT_TRUE(outline->hitTestPoint(spot.x, spot.y, true)) << spot.x << "," << spot.y;
    for (const char* name : {"aa1", "aa2", "aa3"}) {
        auto mark = std::dynamic_pointer_cast<ScratchMarkClip>(s->getChildByName(name));
        ASSERT_TRUE(mark) << name;
        // The hit area must be there on the treated frame and gone on the repaired one. Checking
        // both on the same mark shows that the jump removes it.
        mark->gotoAndStop(ScratchMarkClip::TREATED);
        EXPECT_TRUE(mark->getChildByName("hit")) << name;
        mark->gotoAndStop(ScratchMarkClip::REPAIRED);
        EXPECT_FALSE(mark->getChildByName("hit")) << name;
    }
}

TEST_P(RepairContent, SirenSceneArmsItsDragsOnItsWaitingFrames) {
    auto host = scene("SirenRepairClip");
    ASSERT_TRUE(host);
    auto mc = std::dynamic_pointer_cast<SirenDragScene>(host->getChildByName("mc"));
    ASSERT_TRUE(mc);
    EXPECT_EQ(mc->totalFrames(), SirenDragScene::FRAMES);
    // These three frames each need the full set of drag children. gensui2 is the exception: it
    // must stand on both tool frames and be absent on the lamp frame, so the comparison fails on a
    // stray one as well as on a missing one.
    for (int f : {SirenDragScene::FIRST_TOOL, SirenDragScene::LAMP, SirenDragScene::SECOND_TOOL}) {
        mc->gotoAndStop(f);
        expectChildren(*mc, {"aa", "aa_shadow", "hit", "tip", "tip2"},
                       "frame " + std::to_string(f));
        EXPECT_EQ(mc->getChildByName("gensui2") != nullptr, f != SirenDragScene::LAMP) << f;
    }
    mc->gotoAndStop(SirenDragScene::FRAMES);
    EXPECT_TRUE(mc->getChildByName("rays"));
}

TEST_P(RepairContent, WheelSceneHasBothWheelsAndEveryPhaseOfTheWork) {
    auto s = scene("WheelChangeClip");
    ASSERT_TRUE(s);
    expectChildren(*s, {"aaa", "tip", "tip1", "tip2"}, "wheels");
    for (const char* wheel : {"a1", "a2"}) {
        auto w = std::dynamic_pointer_cast<rt::Clip>(s->getChildByName(wheel));
        ASSERT_TRUE(w) << wheel;
        EXPECT_EQ(w->totalFrames(), 2);
    }
    auto mc = std::dynamic_pointer_cast<WheelWorkClip>(s->getChildByName("mc"));
    ASSERT_TRUE(mc);
    // DONE is the last frame, so adding frames to the clip means moving that constant too.
    EXPECT_EQ(mc->totalFrames(), WheelWorkClip::DONE);
    mc->gotoAndStop(WheelWorkClip::WAIT);
    EXPECT_TRUE(mc->getChildByName("hands"));
    // Read the bolt phases without starting them: a fresh work clip per frame looked at.
    for (int f : {WheelWorkClip::BOLTS_OFF, WheelWorkClip::BOLTS_ON}) {
        auto phase = library.createAs<rt::Clip>("WheelWorkClip" + std::to_string(GetParam()));
        // Script positions count from 0 and frames from 1, so f - 1 addresses frame f. The empty
        // script has to be in place before the jump, or arriving on the frame would run the real
        // one.
        phase->addFrameScript(f - 1, {});
        phase->gotoAndStop(f);
        // Each of the five bolts is a container "mc1" to "mc5" with its own clip "mc" inside. The
        // matching "k1" to "k5" must exist while the bolts go on and must be absent while they
        // come off.
        for (int b = 1; b <= 5; ++b) {
            auto bolt = std::dynamic_pointer_cast<rt::Container>(
                phase->getChildByName("mc" + std::to_string(b)));
            ASSERT_TRUE(bolt) << f << " " << b;
            EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(bolt->getChildByName("mc")));
            EXPECT_EQ(phase->getChildByName("k" + std::to_string(b)) != nullptr,
                      f == WheelWorkClip::BOLTS_ON);
        }
        EXPECT_TRUE(phase->getChildByName("hands")) << f;
    }
    // The symbol name carries the vehicle number, such as WheelWorkClip3 for vehicle 3. A new clip
    // is used again, so the jumps made above have no effect on this one.
    auto pull = library.createAs<rt::Clip>("WheelWorkClip" + std::to_string(GetParam()));
    pull->gotoAndStop(WheelWorkClip::TYRE_OFF);
    EXPECT_TRUE(pull->getChildByName("hua"));
    auto tyre = std::dynamic_pointer_cast<TyreOffClip>(pull->getChildByName("lunzi"));
    ASSERT_TRUE(tyre);
    EXPECT_EQ(tyre->totalFrames(), TyreOffClip::FRAMES);
    pull->gotoAndStop(WheelWorkClip::NEW_TYRE);
    expectChildren(*pull, {"weizhi", "lunzi2"}, "the new tyre's frame");
}

// Range leaves out its end, hence the + 1. gtest numbers the cases from 0, so a failure shown as
// /0 belongs to vehicle 1.
INSTANTIATE_TEST_SUITE_P(EveryVehicle, RepairContent, ::testing::Range(1, kVehicleCount + 1));

}  // namespace
}  // namespace sudrovan
