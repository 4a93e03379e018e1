// The content the game's code looks up: every symbol exists and holds the named children the code
// requires, on the frames where the code looks for them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameMain.h"
#include "library/game/GameLibrary.h"
#include "runtime/core/Application.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "webgame/API.h"

namespace sudrovan {
namespace {

// Fills a fresh library with the game's symbols for each test and makes it the platform's library
// before any symbol is created. The API state is shared between tests, so it is reset on both
// sides.
class GameContent : public ::testing::Test {
  protected:
    rt::Application app;
    rt::SymbolLibrary library;
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};

    void SetUp() override {
        API::reset();
        app.platform().library = &library;
        defineGameSymbols(library, art);
    }
    void TearDown() override { API::reset(); }

    static std::shared_ptr<rt::DisplayObject> child(rt::Container& c, const char* name) {
        return c.getChildByName(name);
    }
};

TEST_F(GameContent, EverySymbolBuildsWithoutArtErrors) {
    // Cleared after the symbols are defined, so the log below holds what creating them wrote.
    rt::clearTraceLog();
    for (const auto& name : library.names()) {
        auto o = library.create(name);
        EXPECT_TRUE(o) << name;
    }
    // Creation can hand back an object and still report trouble in the trace, so the log is
    // searched as well. Printing the whole log on failure shows which piece was meant.
    EXPECT_EQ(rt::traceLog().find("art:"), std::string::npos) << rt::traceLog();
    EXPECT_EQ(rt::traceLog().find("library: no symbol"), std::string::npos) << rt::traceLog();
}

TEST_F(GameContent, RootHasPreloaderOnFrameOneAndStartFrameChildren) {
    auto root = library.createAs<GameMain>("GameMain");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->currentFrame(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(root->getChildByName("Loader_txt")));
    auto loadbar = std::dynamic_pointer_cast<rt::Container>(root->getChildByName("loadbar"));
    ASSERT_TRUE(loadbar);
    EXPECT_TRUE(loadbar->findDescendant("bar"));
    // The label lookup gives an optional, so it is checked before the next line dereferences it.
    ASSERT_TRUE(root->timeline()->frameOfLabel("startFrame"));
    root->gotoAndStop(*root->timeline()->frameOfLabel("startFrame"));
    for (const char* name : {"main", "slider", "btnMusic"})
        EXPECT_TRUE(root->getChildByName(name)) << name;
    auto main = std::dynamic_pointer_cast<rt::Clip>(root->getChildByName("main"));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->totalFrames(), 16);
}

TEST_F(GameContent, MainStageClipHasTheSharedButtonsOnTheirFrames) {
    auto main = library.createAs<rt::Clip>("MainStageClip");
    ASSERT_TRUE(main);
    main->gotoAndStop(2);
    EXPECT_TRUE(main->getChildByName("nextBtn"));
    EXPECT_TRUE(main->getChildByName("btnMore"));
    // The pair seen on the previous frame. Both are null on frame 3, so the identity checks run
    // from frame 4 to frame 14.
    std::shared_ptr<rt::DisplayObject> next, skip;
    for (int f = 3; f <= 14; ++f) {
        main->gotoAndStop(f);
        auto n = main->getChildByName("btnNext"), s = main->getChildByName("skipBtn");
        // Stops the test at the first frame without both buttons, before a null could be carried
        // on as the pair to compare with.
        ASSERT_TRUE(n && s) << "frame " << f;
        // The same two objects across frames 3 to 14: a hidden next button stays hidden.
        if (next) {
            EXPECT_EQ(n, next) << "frame " << f;
            EXPECT_EQ(s, skip) << "frame " << f;
        }
        next = n;
        skip = s;
    }
    // The first frame past the shared span, where the skip button has to be gone.
    main->gotoAndStop(15);
    EXPECT_FALSE(main->getChildByName("skipBtn"));
}

}  // namespace
}  // namespace sudrovan
