// A part a caller needs: found, it comes back of the kind asked for; missing or of another kind,
// the log names it by its path below the stage, so that a misspelt name does not pass unseen.
#include <gtest/gtest.h>

#include "doubles/GameApplication.h"
#include "fixtures/QuietTrace.h"
#include "runtime/application/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

std::shared_ptr<Container> named(const char* name) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    return c;
}

TEST(NamedPart, AMissingOrMistypedPartIsTracedWithItsPath) {
    sudrovan::GameApplication app;
    testing::QuietTrace quiet;
    auto main = named("main");
    auto scene = named("stepMC");
    auto wheel = named("a1");
    scene->addChild(wheel);
    main->addChild(scene);
    app.stage().addChild(main);
    struct Case {
        const char* name;
        bool wantClip;
        const char* logged;  // null: nothing is traced
    };
    const Case cases[] = {
        {"a1", false, nullptr},
        {"a2", false, "missing part main.stepMC.a2"},
        {"a1", true, "missing part main.stepMC.a1 (a Container of another kind)"},
    };
    for (const auto& c : cases) {
        const size_t before = traceLog().size();
        const bool found =
            c.wantClip ? scene->part<Clip>(c.name) != nullptr : scene->part(c.name) != nullptr;
        const std::string logged = traceLog().substr(before);
        EXPECT_EQ(found, c.logged == nullptr) << c.name;
        if (c.logged)
            EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        else
            EXPECT_TRUE(logged.empty()) << logged;
    }
}

// Look-ups by name are kept while the stage's tree version stands: renaming an object on the
// stage changes what they find, so it moves the version on too.
TEST(NamedPart, ARenameOnTheStageIsSeenByKeptLookUps) {
    sudrovan::GameApplication app;
    auto main = named("main");
    auto first = named("btn");
    auto second = named("other");
    main->addChild(first);
    main->addChild(second);
    app.stage().addChild(main);
    uint64_t keptAt = app.stage().treeVersion();
    std::shared_ptr<DisplayObject> kept = main->findDescendant("btn");
    auto lookUp = [&] {
        if (app.stage().treeVersion() != keptAt) {
            kept = main->findDescendant("btn");
            keptAt = app.stage().treeVersion();
        }
        return kept;
    };
    ASSERT_EQ(lookUp(), first);
    first->setName("gone");
    second->setName("btn");
    EXPECT_EQ(lookUp(), second);
}

}  // namespace
}  // namespace rt
