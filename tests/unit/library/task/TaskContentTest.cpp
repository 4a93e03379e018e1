// The repair tasks' content: every child the scenes look up stands on the frame of its phase, for
// every vehicle.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "doubles/GameApplication.h"
#include "fixtures/ContentFixture.h"
#include "library/game/GameLibrary.h"
#include "library/kit/vehicles/VehicleInfo.h"
#include "runtime/application/Application.h"
#include "runtime/display/Clip.h"
#include "scenes/ChildScene.h"
#include "scenes/TaskDragTapScene.h"
#include "scenes/TaskShowerRubScene.h"
#include "scenes/TaskTapDragScene.h"
#include "webgame/API.h"

namespace sudrovan {
namespace {

// Looks at the timelines through plain clips, so that jumping between phases does not start the
// scenes' own behaviour.
class TaskContent : public testing::ContentFixture<> {
  protected:
    // The symbol's timeline on a plain clip: its children without its scripts.
    std::shared_ptr<rt::Clip> bare(const char* symbol) {
        // The symbol is first made with its bound class, only to get at its timeline. A new plain
        // clip on that timeline is what the caller steps through; it is null when the symbol
        // cannot be made.
        auto bound = library.createAs<rt::Clip>(symbol);
        EXPECT_TRUE(bound) << symbol;
        return bound ? std::make_shared<rt::Clip>(bound->timeline()) : nullptr;
    }
    static int framesOf(const rt::Container& c, const char* name) {
        auto clip = std::dynamic_pointer_cast<rt::Clip>(c.getChildByName(name));
        // Zero stands for a missing child as well as for one that is not a clip, so a comparison
        // with a real length fails in either case.
        return clip ? clip->totalFrames() : 0;
    }
};

TEST_F(TaskContent, ToolSequenceHoldsEachPhasesChildrenOnItsFrame) {
    auto t = bare("ToolSequenceClip");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->totalFrames(), 139);
    for (const char* label : {"a1", "a2", "a3", "a4"})
        EXPECT_TRUE(t->timeline()->frameOfLabel(label)) << label;
    struct Phase {
        int frame;
        std::vector<const char*> children;
    };
    // Where a phase lasts for several frames, it is listed at more than one of them, such as 11
    // and 40, or 121, 127 and 134, so that a child dropping out part of the way is noticed. The
    // lists name what must be there and do not forbid other children.
    const std::vector<Phase> phases{
        {1, {"mc0"}},
        {8, {"aa"}},
        {9, {"a1", "a2", "tip1", "tip2", "gensui"}},
        {10, {"aa"}},
        {11, {"g", "loading", "gensui"}},
        {40, {"g", "loading", "gensui"}},
        {42, {"ac", "hit", "tip", "tip2", "ac_shadow", "hit_shadow"}},
        {73, {"aa"}},
        {74, {"g", "loading", "gensui"}},
        {103, {"g", "loading", "gensui"}},
        {105, {"aa"}},
        {106, {"gensui"}},
        {120, {"aa", "gensui"}},
        {121, {"aa", "hit", "gensui"}},
        {127, {"aa", "hit", "gensui"}},
        {134, {"aa", "hit", "gensui"}},
        {135, {"mc1"}},
    };
    for (const Phase& p : phases) {
        t->gotoAndStop(p.frame);
        for (const char* name : p.children)
            EXPECT_TRUE(t->getChildByName(name)) << name << " on frame " << p.frame;
    }
    // The comma expression jumps to the frame first and only then counts, so both happen inside
    // one check.
    for (int f : {9, 10})
        EXPECT_EQ((t->gotoAndStop(f), framesOf(*t, "a1")), 2);
    for (int f : {11, 74}) {
        t->gotoAndStop(f);
        EXPECT_EQ(framesOf(*t, "gensui"), 2) << "idle and working looks on frame " << f;
        EXPECT_GE(framesOf(*t, "loading"), 100);
    }
    // The loop above ended on frame 74, so the clip goes back to frame 1, where mc0 must have one
    // frame for each vehicle.
    t->gotoAndStop(1);
    EXPECT_EQ(framesOf(*t, "mc0"), kVehicleCount);
}

TEST_F(TaskContent, EveryVehicleFrameOfTheLastTaskHoldsASceneWithItsChildren) {
    auto host = bare("VehicleTaskClip");
    ASSERT_TRUE(host);
    EXPECT_EQ(host->totalFrames(), kVehicleCount);
    struct Waiting {
        int frame;
        std::vector<const char*> children;
    };
    // The children each waiting frame of a drag scene arms, checked on a bare copy of its clip.
    auto check = [this](const std::shared_ptr<rt::Clip>& scene, int frames,
                        const std::vector<Waiting>& waits, int n) {
        EXPECT_EQ(scene->totalFrames(), frames) << "vehicle " << n;
        // The copy shares the scene's timeline but is a separate clip, so the jumps below leave
        // the scene inside the host where it was.
        auto copy = std::make_shared<rt::Clip>(scene->timeline());
        for (const Waiting& w : waits) {
            copy->gotoAndStop(w.frame);
            for (const char* name : w.children)
                EXPECT_TRUE(copy->getChildByName(name))
                    << name << " on frame " << w.frame << ", vehicle " << n;
        }
    };
    std::set<std::string> kinds;
    for (int n = 1; n <= kVehicleCount; ++n) {
        // The host's frame number is the vehicle number, and the "mc" standing there is that
        // vehicle's own scene.
        host->gotoAndStop(n);
        auto mc = host->getChildByName("mc");
        ASSERT_TRUE(std::dynamic_pointer_cast<ChildScene>(mc)) << "vehicle " << n;
        // Collects the class names, so a kind used by several vehicles counts once.
        kinds.insert(mc->typeName());
        // The casts select the rules: a scene that is not of a class gives null and its block is
        // skipped. The two drag scenes are stepped on a copy, while the rubbing scene is read on
        // the frame where it already stands.
        if (auto scene = std::dynamic_pointer_cast<TaskDragTapScene>(mc))
            check(scene, 109,
                  {{41, {"aa", "gensui2", "hit", "tip", "tip2"}}, {45, {"a"}}, {70, {"a"}}}, n);
        if (auto scene = std::dynamic_pointer_cast<TaskTapDragScene>(mc))
            check(scene, 40,
                  {{1, {"a"}}, {3, {"aa", "aa_shadow", "hit", "tip", "tip2"}}, {5, {"a"}}}, n);
        if (auto rub = std::dynamic_pointer_cast<TaskShowerRubScene>(mc)) {
            EXPECT_EQ(rub->totalFrames(), 3);
            // All six areas must be clips of 25 frames. A missing one counts as 0 frames and is
            // reported by its name and vehicle.
            for (const char* area : {"hita", "hitb", "hitc", "hitd", "hite", "hitf"})
                EXPECT_EQ(framesOf(*rub, area), 25) << area << ", vehicle " << n;
            EXPECT_EQ(framesOf(*rub, "gensui"), 2);
            EXPECT_TRUE(rub->getChildByName("a"));
            auto bar = std::dynamic_pointer_cast<rt::Container>(rub->getChildByName("loading"));
            ASSERT_TRUE(bar);
            EXPECT_TRUE(bar->getChildByName("mcMask"));
        }
    }
    // The blocks above pass silently when no vehicle has their kind of scene. Requiring exactly
    // three kinds over all vehicles catches a kind that has dropped out and a fourth that has no
    // checks here.
    EXPECT_EQ(kinds.size(), 3u) << "each kind of last task stands on some vehicle's frame";
}

TEST_F(TaskContent, EachServiceGetsItsOwnKindOfLastTask) {
    auto host = bare("VehicleTaskClip");
    ASSERT_TRUE(host);
    for (int n = 1; n <= kVehicleCount; ++n) {
        host->gotoAndStop(n);
        const std::string kind = host->getChildByName("mc")->typeName();
        // Ties two sources together: the scene on the host's frame n and the service that
        // vehicleInfo gives for the same n. Reordering the vehicles in one without the other fails
        // here, as does renaming a scene's type, since the kinds are compared as text.
        switch (vehicleInfo(n).service) {
            case Service::Police:
                EXPECT_EQ(kind, "TaskDragTapScene") << n;
                break;
            case Service::Fire:
                EXPECT_EQ(kind, "TaskShowerRubScene") << n;
                break;
            case Service::Medical:
                EXPECT_EQ(kind, "TaskTapDragScene") << n;
                break;
        }
    }
}

}  // namespace
}  // namespace sudrovan
