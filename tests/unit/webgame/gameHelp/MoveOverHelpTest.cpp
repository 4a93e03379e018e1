/*
 * Plays through MoveOverHelp by moving the pointer over a row of boxes. After a tap on the start
 * button the hands tool follows the pointer, each box passed disappears with one change event, and
 * the mask on the reveal layer gains a hole there. Once few enough boxes are left, the callback
 * runs and the mask is taken off. The tests cover that threshold, the single count per box and
 * what dispose ends.
 */
#include "webgame/gameHelp/MoveOverHelp.h"

#include "fixtures/WashFixture.h"
#include "runtime/events/EventTypes.h"
#include "webgame/commonLink/component/OverBox.h"

namespace sudrovan {
namespace {

using washtest::WashFixture;

// A picture of `boxes` checkpoint boxes of 10 × 10 in one row from (100, 100), their origins at
// their centres, a start button at (50, 300) and a tool.
class Wipe : public WashFixture {
  protected:
    std::shared_ptr<rt::Clip> picture = std::make_shared<rt::Clip>();
    std::shared_ptr<rt::Container> reveal = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> layer = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> hands = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> start = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> tip = std::make_shared<rt::Container>();
    MoveOverHelp help;
    int changes = 0;
    bool completed = false;
    rt::Listener onChange = [this] { ++changes; };

    // setData is given the picture's parts by name, so they are named and added to the picture
    // before it is called. Box i has its centre at x = 105 + 10 × i, the point passBox moves to.
    void build(int boxes) {
        reveal->setName("topCar");
        reveal->graphics().beginFill(0x00FF00);
        reveal->graphics().drawRect(0, 0, 1000, 300);
        layer->setName("box");
        for (int i = 0; i < boxes; ++i) {
            auto box = std::make_shared<OverBox>();
            box->setName("o" + std::to_string(i));
            box->graphics().beginFill(0);
            box->graphics().drawRect(-5, -5, 10, 10);
            box->setPosition(105 + i * 10, 105);
            layer->addChild(box);
        }
        hands->setName("hands");
        hands->graphics().beginFill(0x0000FF);
        hands->graphics().drawRect(-4, -4, 8, 8);
        for (auto& c : {reveal, layer, hands})
            picture->addChild(c);
        start->graphics().beginFill(0xFF0000);
        start->graphics().drawRect(0, 0, 40, 40);
        start->setPosition(50, 300);
        tip->setName("tip");
        // Starts hidden, so finding it visible after build shows that setData turned it on.
        tip->setVisible(false);
        app.stage().addChild(picture);
        app.stage().addChild(start);
        app.stage().addChild(tip);
        help.setData(
            picture, "topCar", "box", std::string("hands"), [this] { completed = true; }, start);
        help.addEventListener(rt::events::CHANGE, onChange);
    }
    void passBox(int i) { move(105 + i * 10, 105); }
};

// leftAtCompletion is 3 percent of boxes with the fraction cut off: 0.9 gives 0 for 30, 1.02 gives
// 1 for 34, and 2.01 gives 2 for 67.
struct Threshold {
    int boxes;
    int leftAtCompletion;
};

class WipeThreshold : public Wipe, public ::testing::WithParamInterface<Threshold> {};

// Passes boxes from the left until the callback has run. A change count of boxes - left shows that
// it ran right at the threshold, not a box later. With 0 boxes the loop is skipped, so the tap and
// the first move must be enough to complete.
TEST_P(WipeThreshold, CompletesWhenAtMostThreePercentRemain) {
    const auto [boxes, left] = GetParam();
    build(boxes);
    EXPECT_EQ(help.getBoxLen(), boxes);
    tap(*start);
    move(600, 250);  // over the picture, on no box
    for (int i = 0; i < boxes && !completed; ++i)
        passBox(i);
    EXPECT_TRUE(completed);
    EXPECT_EQ(changes, boxes - left);
    EXPECT_EQ(help.getBoxLen(), left);
    EXPECT_EQ(reveal->mask(), nullptr);
    EXPECT_EQ(help.mask()->parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Totals, WipeThreshold,
                         ::testing::Values(Threshold{30, 0}, Threshold{34, 1}, Threshold{67, 2},
                                           Threshold{100, 3}, Threshold{0, 0}));

TEST_F(Wipe, NothingBeforeTheToolIsTakenThenEachBoxOnceWithAHoleAtItsCentre) {
    build(5);
    EXPECT_TRUE(tip->visible());
    passBox(0);
    EXPECT_EQ(changes, 0);
    tap(*start);
    EXPECT_FALSE(tip->visible());
    EXPECT_FALSE(app.stage().cursorVisible());
    EXPECT_EQ(CursorManager::getInstance().handsItem(), hands);
    help.radius(53);
    passBox(1);
    // o1 is already hidden by now and must not count again, hence 2 changes from three passes.
    passBox(1);
    passBox(2);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(layer->getChildByName("o1")->visible());
    EXPECT_EQ(reveal->mask(), help.mask());
    // The hole is centred on the box and has the radius set after the start.
    const rt::Rect hole = help.mask()->getBounds(picture.get());
    // Circles of radius 53 around x = 115 and x = 125 together span 62 to 178.
    EXPECT_NEAR(hole.x, 115 - 53, 1);
    EXPECT_NEAR(hole.right(), 125 + 53, 1);
    // The tool follows the finger exactly.
    EXPECT_NEAR(hands->x(), 125, 1e-9);
    help.dispose();
    help.dispose();
    EXPECT_TRUE(app.stage().cursorVisible());
    passBox(3);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(completed);
}

// dispose also ends the start button's part: a further tap neither hides the cursor nor makes a
// passed box count.
TEST_F(Wipe, TheStartButtonHandsTheToolOutOnce) {
    build(5);
    tap(*start);
    help.dispose();
    tap(*start);
    EXPECT_TRUE(app.stage().cursorVisible());
    passBox(0);
    EXPECT_EQ(changes, 0);
}

}  // namespace
}  // namespace sudrovan
