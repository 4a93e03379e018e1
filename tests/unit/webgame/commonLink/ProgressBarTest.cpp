/*
 * Checks the fill of ProgressBar, a damped spring that chases value / total, along with its done
 * state and the pop made by show. Total has to be written before value, because writing it resets
 * the value to 0. Exact frame counts matter, since each frame moves the spring one step.
 */
#include "webgame/commonLink/ProgressBar.h"

#include <cmath>

#include "fixtures/WashFixture.h"

namespace sudrovan {
namespace {

using washtest::WashFixture;

class Bar : public WashFixture {
  protected:
    std::shared_ptr<ProgressBar> bar;
    void SetUp() override {
        WashFixture::SetUp();
        bar = std::make_shared<ProgressBar>();
        app.stage().addChild(bar);
    }
};

// The table fits speed = 0.8 × old speed + 0.5 × distance to 50. From rest that is 25; then 0.8 ×
// 25 + 0.5 × 25 = 32.5 leads to 57.5, and 0.8 × 32.5 - 0.5 × 7.5 = 22.25 leads to 79.75.
TEST_F(Bar, SpringTowardsHalfWobblesThroughTheKnownValuesAndSettles) {
    bar->setTotal(10);
    bar->setValue(5);
    const double expected[] = {25.0, 57.5, 79.75, 82.67, 68.68, 48.14, 32.64, 28.92, 36.48, 49.29};
    for (double percent : expected) {
        frames(1);
        EXPECT_NEAR(bar->fill() * 100, percent, 0.01);
    }
    frames(15);  // frame 25
    frames(1);
    for (int f = 26; f <= 60; ++f, frames(1))
        EXPECT_LE(std::abs(bar->fill() * 100 - 50), f >= 34 ? 1.0 : 2.5) << "frame " << f;
}

TEST_F(Bar, ASettledBarStopsRedrawingItsFill) {
    bar->setTotal(10);
    bar->setValue(5);
    frames(200);
    auto fill = bar->getChildByName("mcMask");
    const double drawn = fill->scaleX();
    EXPECT_NEAR(drawn, bar->fill(), 1e-4);
    frames(100);  // the spring still moves by tiny amounts; the picture does not
    EXPECT_EQ(fill->scaleX(), drawn);
    bar->setValue(10);
    frames(1);
    EXPECT_NEAR(fill->scaleX(), bar->fill(), 1e-12);
}

TEST_F(Bar, WithoutTotalTheFillStaysStillThenAnimatesOnceATotalComes) {
    bar->setValue(3);
    frames(5);
    EXPECT_EQ(bar->fill(), 0);
    bar->setTotal(4);
    bar->setValue(4);
    frames(1);
    // Half the distance in one step is a start from rest, so the frames without a total have built
    // up no speed.
    EXPECT_NEAR(bar->fill(), 0.5, 1e-9);
}

TEST_F(Bar, WritingTotalResetsValueButFillDriftsBackWithItsSpeed) {
    bar->setTotal(10);
    bar->setValue(10);
    frames(3);
    const double before = bar->fill();
    bar->setTotal(20);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->fill(), before);
    frames(1);
    EXPECT_GT(bar->fill(), 0.05);
}

// Writing 0 empties the bar within the call itself, but the spring comes to rest at 0.001, so
// later frames lift the fill to 0.1 percent.
TEST_F(Bar, ValueZeroEmptiesAtOnceAndTheSpringHoldsNearATenthOfAPercent) {
    bar->setTotal(10);
    bar->setValue(8);
    frames(5);
    bar->setValue(0);
    EXPECT_EQ(bar->fill(), 0);
    frames(200);
    EXPECT_NEAR(bar->fill(), 0.001, 1e-6);
}

TEST_F(Bar, DoneAtTotal) {
    bar->setTotal(10);
    bar->setValue(9);
    EXPECT_FALSE(bar->hasDone());
    bar->setValue(10);
    EXPECT_TRUE(bar->hasDone());
}

// A new bar is ready to pop, and the first show uses that up. After hide the bar is flat, and show
// alone cannot raise it again until init has been called.
TEST_F(Bar, ShowPopsOncePerInitAndHideLeavesItFlat) {
    bar->setVisible(false);
    bar->show();
    EXPECT_TRUE(bar->visible());
    EXPECT_TRUE(app.tweens().isTweening(*bar));
    frames(12);
    EXPECT_NEAR(bar->scaleY(), 1, 1e-9);
    bar->show();
    EXPECT_FALSE(app.tweens().isTweening(*bar));
    bar->hide();
    frames(12);
    EXPECT_NEAR(bar->scaleY(), 0, 1e-9);
    bar->show();
    frames(12);
    EXPECT_NEAR(bar->scaleY(), 0, 1e-9);
    bar->init();
    bar->show();
    frames(12);
    EXPECT_NEAR(bar->scaleY(), 1, 1e-9);
    EXPECT_TRUE(bar->visible());
}

}  // namespace
}  // namespace sudrovan
