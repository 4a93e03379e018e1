// The grown-up check asks sums a pre-reader cannot answer by holding, by tapping one spot or by
// chance: two right answers in a row, a new sum after every answer.
#include "app/GrownUpCheck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "doubles/GameApplication.h"
#include "fixtures/GrownUpAnswers.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace sudrovan::testing {
namespace {

class Check : public ::testing::Test {
  protected:
    GameApplication app;
    int passed = 0, closed = 0;
    std::shared_ptr<GrownUpCheck> check;

    void SetUp() override {
        check = GrownUpCheck::create(
            app.stage(), [this] { ++passed; }, [this] { ++closed; });
        app.stage().addChild(check);
        for (int i = 0; i < 12; ++i)
            app.runFrame(app.frameMilliseconds());
    }
    rt::Point centreOf(const char* name) {
        auto o = check->findDescendant(name);
        EXPECT_TRUE(o) << name;
        const rt::Rect r = o ? o->getBounds(nullptr) : rt::Rect{};
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    std::string question() {
        auto q = std::dynamic_pointer_cast<rt::TextField>(check->findDescendant("question"));
        return q ? q->text() : "";
    }
};

TEST_F(Check, HoldingAButtonPassesNothing) {
    const rt::Point p = centreOf("rightAnswer");
    app.pointerMove(p.x, p.y);
    app.pointerDown(p.x, p.y);
    for (int i = 0; i < 24 * 5; ++i)
        app.runFrame(app.frameMilliseconds());
    EXPECT_EQ(passed, 0);
    EXPECT_TRUE(check->parent());
}

TEST_F(Check, AWrongAnswerStartsTheCountAgainAndEveryAnswerBringsANewSum) {
    std::set<std::string> asked{question()};
    tapAt(app, centreOf("rightAnswer"));
    asked.insert(question());
    tapAt(app, centreOf("wrongAnswer1"));
    asked.insert(question());
    tapAt(app, centreOf("rightAnswer"));
    EXPECT_EQ(passed, 0) << "a wrong answer between two right ones";
    asked.insert(question());
    tapAt(app, centreOf("rightAnswer"));
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(check->parent());
    EXPECT_GE(asked.size(), 3u) << "the sums change";
}

TEST_F(Check, TappingOneSpotPassesOnlyByLuck) {
    // Four answers in shuffled places: a child tapping the same spot over and over passes
    // rarely, never as a rule.
    const rt::Point spot = centreOf("wrongAnswer1");
    int tries = 0;
    while (passed == 0 && tries < 400) {
        tapAt(app, spot);
        ++tries;
    }
    EXPECT_GT(tries, 2);
    EXPECT_EQ(closed, 0);
}

TEST_F(Check, ClosingItCallsTheClosedHandlerOnly) {
    tapAt(app, centreOf("checkClose"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(passed, 0);
    EXPECT_FALSE(check->parent());
}

}  // namespace
}  // namespace sudrovan::testing
