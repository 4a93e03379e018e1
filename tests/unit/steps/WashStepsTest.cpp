/*
 * Plays the washing steps on a hand-built frame, with the pointer driven as a finger would drive
 * it, and checks what each step finds, counts and leaves behind. A step gets the main clip through
 * play() and goes to work once "aaa" is tapped; frames have to run between pointer moves for the
 * rubbing to count. Foam made by the sponge stays in one shared container, where the shower finds
 * it. Tapping "btnNext" sends NEXT_GAME over the bus, which the fixture counts. Two of the props
 * are also driven on their own, without a step.
 */
#include <cmath>

#include "fixtures/WashFixture.h"
#include "library/kit/wash/WashPet.h"
#include "library/kit/wash/WashSymbols.h"
#include "runtime/art/ArtBuilder.h"
#include "runtime/timeline/SymbolLibrary.h"
#include "steps/GameStep2.h"
#include "steps/GameStep3.h"
#include "steps/GameStep4.h"
#include "steps/GameStep7.h"
#include "webgame/DataVo.h"
#include "webgame/commonLink/component/Bubble.h"
#include "webgame/commonLink/component/IBox.h"
#include "webgame/commonLink/props/Shower.h"
#include "webgame/commonLink/props/Towel.h"

namespace sudrovan {
namespace {

using washtest::WashFixture;

// A washing frame built by hand from the real library: the parts each step looks up.
class Steps : public WashFixture {
  protected:
    rt::ArtFiles art{std::filesystem::path(SUDROVAN_ASSET_DIR) / "art"};
    rt::SymbolLibrary library;
    std::shared_ptr<rt::Clip> main = std::make_shared<rt::Clip>();
    std::shared_ptr<rt::Container> foam = std::make_shared<rt::Container>();
    int nextSteps = 0;

    void SetUp() override {
        // The base SetUp resets the bus, so it has to run before NEXT_GAME is subscribed below;
        // the other way round nextSteps would stay at 0.
        WashFixture::SetUp();
        defineWashSymbols(library, art);
        app.platform().library = &library;
        app.stage().addChild(main);
        API::eventListener().add("NEXT_GAME", [this](const BusEvent&) { ++nextSteps; });
    }
    void TearDown() override {
        // The pet number is static and outlives the test, so the last parameter would otherwise
        // leak into whichever test runs next.
        DataVo::petNo = 2;
        WashFixture::TearDown();
    }
    std::shared_ptr<rt::DisplayObject> add(const char* name, std::shared_ptr<rt::DisplayObject> o,
                                           double x = 0, double y = 0) {
        // Parts are found by name, so the name is set before the object joins the clip. The object
        // is returned so that callers can go on configuring it.
        o->setName(name);
        // Resting tools let the pointer through to the start button under them.
        if (std::string_view(name) == "sponge" || std::string_view(name) == "shower" ||
            std::string_view(name) == "towel")
            if (auto c = std::dynamic_pointer_cast<rt::Container>(o))
                c->setMouseChildren(false), c->setMouseEnabled(false);
        o->setPosition(x, y);
        main->addChild(o);
        return o;
    }
    // Frame content shared by the steps: buttons, bar, start button.
    void frame(const char* pet, const char* tool, const char* toolSymbol) {
        main->removeChildren();
        add("pet", library.create(pet), 640, 380);
        // The same foam object is put in each time, so bubbles live as long as the fixture, not as
        // long as a step.
        add("blankMC", foam);
        add("aaa", library.create("StartButton"), 130, 390);
        add("tip", library.create("Tip"), 130, 530);
        if (tool)
            add(tool, library.create(toolSymbol), 130, 390)->setMouseEnabled(false);
        add("progressBar", library.create("ProgressBar"), 400, 64);
        auto next = std::make_shared<rt::Container>();
        next->graphics().beginFill(0x00FF00);
        // Drawn around its own origin, so the centre that tap() aims at is the button's position:
        // -50 + 100 / 2 = 0, which lands on (1160, 660).
        next->graphics().drawRect(-50, -50, 100, 100);
        add("btnNext", next, 1160, 660);
        auto skip = std::make_shared<rt::Container>();
        skip->graphics().beginFill(0xFF0000);
        skip->graphics().drawRect(-50, -50, 100, 100);
        add("skipBtn", skip, 1170, 90);
    }
    rt::Rect petBounds() { return main->getChildByName("pet")->getBounds(nullptr); }
    bool nextShown() { return main->getChildByName("btnNext")->visible(); }
};

// The parameter is the pet number, which also picks the frame the pet clip must show after play().
class WashEachVehicle : public Steps, public ::testing::WithParamInterface<int> {};

// Runs sponge, shower and towel in turn on one clip. All three step objects stay alive to the end,
// so nextSteps reading exactly 1, 2 and 3 also shows that a finished step no longer answers the
// shared next button.
TEST_P(WashEachVehicle, ContentAndAllFourStepsCompleteByRubbingLikeAFinger) {
    DataVo::petNo = GetParam();
    frame("WashPet", "sponge", "Sponge");
    auto pet = std::dynamic_pointer_cast<rt::Clip>(main->getChildByName("pet"));
    GameStep2 sponge;
    sponge.play(main);
    ASSERT_EQ(pet->currentFrame(), GetParam());
    int boxes = 0, stains = 0, drips = 0;
    // The boxes, stains and drips are direct children of the pet, told apart by type alone; each
    // successful cast adds 1.
    for (const auto& c : pet->childList()) {
        boxes += dynamic_cast<IBox*>(c.get()) != nullptr;
        stains += dynamic_cast<Waterstain*>(c.get()) != nullptr;
        drips += dynamic_cast<Drip*>(c.get()) != nullptr;
    }
    EXPECT_GE(boxes, 40);
    EXPECT_LE(boxes, 60);
    EXPECT_GT(stains, 3);
    EXPECT_GT(drips, 2);
    ASSERT_NE(pet->getChildByName("gr"), nullptr);
    EXPECT_EQ(pet->getChildByName("gr")->alpha(), 0);
    // The goal is cut down to a whole number: 40 boxes give 39.2, so 39, and 60 give 58.8, so 58.
    // One or two boxes may therefore stay unrubbed.
    EXPECT_EQ(sponge.boxGoal(), static_cast<int>(boxes * 0.98));

    tap(*main->getChildByName("aaa"));
    sweep(petBounds());
    EXPECT_TRUE(nextShown());
    EXPECT_GT(foam->numChildren(), 100);
    tap(*main->getChildByName("btnNext"));
    EXPECT_EQ(nextSteps, 1);

    // Shower: the same picture and foam, a fresh frame of buttons around them.
    main->removeChild(*main->getChildByName("sponge"));
    add("shower", library.create("Shower"), 60, 440)->setMouseEnabled(false);
    main->getChildByName("aaa")->setVisible(true);
    {
        auto aaa = library.create("StartButton");
        // A new start button replaces the one the sponge step was wired to, so nothing of that
        // step hangs on it.
        main->removeChild(*main->getChildByName("aaa"));
        add("aaa", aaa, 130, 390);
    }
    GameStep3 shower;
    shower.play(main);
    const size_t bubbles = shower.bubblesLeft();
    // Right after play() the shower counts exactly the bubbles the sponge left; none are added or
    // lost in the handover.
    EXPECT_EQ(static_cast<size_t>(foam->numChildren()), bubbles);
    tap(*main->getChildByName("aaa"));
    const rt::Rect area = petBounds();
    move(area.x + area.width / 2, area.y + area.height / 2);
    // The pointer stays down for the whole sweep, since the jet needs a held press. As the Props
    // test below shows, a Shower washes only from its eleventh pressed frame, and the second pass
    // goes over the early stops again.
    app.pointerDown(area.x + area.width / 2, area.y + area.height / 2);
    sweep(area, 2);
    app.pointerUp(area.x, area.y);
    EXPECT_TRUE(shower.ended());
    EXPECT_LE(shower.bubblesLeft(), 1u);
    tap(*main->getChildByName("btnNext"));
    EXPECT_EQ(nextSteps, 2);

    main->removeChild(*main->getChildByName("shower"));
    add("towel", library.create("Towel"), 130, 390)->setMouseEnabled(false);
    {
        auto aaa = library.create("StartButton");
        main->removeChild(*main->getChildByName("aaa"));
        add("aaa", aaa, 130, 390);
    }
    GameStep4 towel;
    towel.play(main);
    tap(*main->getChildByName("aaa"));
    // Unlike the shower, the towel works without a press, by moving alone.
    sweep(petBounds(), 2);
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(towel.dripsLeft(), 0u);
    tap(*main->getChildByName("btnNext"));
    EXPECT_EQ(nextSteps, 3);
}

// The clean roof is "topCar", shown through a mask while wiping goes on. Reaching the goal takes
// the mask off, which uncovers the roof as a whole, including spots the sweep missed.
TEST_P(WashEachVehicle, RoofWipeUncoversTheCleanRoof) {
    DataVo::petNo = GetParam();
    frame("RoofPet", nullptr, nullptr);
    GameStep7 roof;
    roof.play(main);
    auto pet = std::dynamic_pointer_cast<rt::Clip>(main->getChildByName("pet"));
    const int boxes = roof.detector()->total();
    EXPECT_GE(boxes, 40);
    EXPECT_LE(boxes, 60);
    auto topCar = pet->getChildByName("topCar");
    ASSERT_NE(topCar->mask(), nullptr);
    tap(*main->getChildByName("aaa"));
    sweep(pet->getChildByName("box")->getBounds(nullptr));
    EXPECT_TRUE(nextShown());
    EXPECT_EQ(topCar->mask(), nullptr);
    tap(*main->getChildByName("skipBtn"));
    EXPECT_EQ(nextSteps, 1);  // skipping still leaves once the work is done
}

// The end of Range is left out, so the pets are 1 to 8 and each test above runs eight times.
INSTANTIATE_TEST_SUITE_P(Vehicles, WashEachVehicle, ::testing::Range(1, 9));

// A picture with two overlapping boxes of 100 × 100: A at (0, 0), B at (50, 0), inside "gr".
class SpongeBoxes : public Steps {
  protected:
    std::shared_ptr<rt::Clip> pet = std::make_shared<rt::Clip>();
    void SetUp() override {
        Steps::SetUp();
        frame("RoofPet", "sponge", "Sponge");
        // Swaps the library pet for the bare one built here. Placed at (300, 300), it puts A at x
        // 300 to 400 and B at x 350 to 450 on the stage, both at y 300 to 400.
        main->removeChild(*main->getChildByName("pet"));
        auto gr = std::make_shared<rt::Container>();
        gr->setName("gr");
        gr->graphics().beginFill(0);
        gr->graphics().drawRect(0, 0, 400, 200);
        pet->addChild(gr);
        for (double x : {0.0, 50.0}) {
            auto box = std::make_shared<WashBox>(100, 100);
            box->setX(x);
            pet->addChild(box);
        }
        add("pet", pet, 300, 300);
    }
};

TEST_F(SpongeBoxes, StrictlyInsideAndFirstInListOrderOnePerFrame) {
    GameStep2 step;
    step.play(main);
    // Two boxes give 2 * 0.98 = 1.96, cut to 1, so a single entered box finishes the step.
    EXPECT_EQ(step.boxGoal(), 1);
    move(360, 350);  // over both boxes, before the sponge is taken
    frames(3);
    EXPECT_EQ(step.boxesEntered(), 0);
    EXPECT_EQ(foam->numChildren(), 0);
    tap(*main->getChildByName("aaa"));
    // An edge does not count as inside, so at x = 350 only A is hit and B is the box left over.
    move(350, 350);  // on the left edge of B, inside A
    frames(1);
    EXPECT_EQ(step.boxesEntered(), 1);
    EXPECT_EQ(step.boxesLeft(), 1u);
    EXPECT_TRUE(nextShown());
}

TEST_F(SpongeBoxes, OnTheEdgeOfTheOnlyBoxLeftNothingIsEntered) {
    GameStep2 step;
    step.play(main);
    tap(*main->getChildByName("aaa"));
    move(300, 350);  // left edge of A
    frames(2);
    EXPECT_EQ(step.boxesEntered(), 0);
    move(301, 300);  // top edge of A
    frames(2);
    EXPECT_EQ(step.boxesEntered(), 0);
    // One pixel in from both edges is enough. B starts at x = 350, so only A can be entered here.
    move(301, 301);
    frames(1);
    EXPECT_EQ(step.boxesEntered(), 1);
}

class Props : public WashFixture {};

TEST_F(Props, ShowerJetIsFullyOnFromTheEleventhPressedFrameAndSoundFollows) {
    auto shower = std::make_shared<Shower>();
    app.stage().addChild(shower);
    auto& music = MusicController::getInstance();
    // Zero, not the -1 that an untracked name gives, so the sound is already running silently
    // before the first press.
    EXPECT_EQ(music.getSoundVolume("shower"), 0);
    shower->isMouseDown(true);
    frames(10);
    // Volume and washing are separate thresholds: the sound is practically full after ten frames,
    // while washing needs one more.
    EXPECT_FALSE(shower->canWash());
    EXPECT_GT(music.getSoundVolume("shower"), 0.99);
    frames(1);
    EXPECT_TRUE(shower->canWash());
    shower->isMouseDown(false);
    // Washing stops on the first released frame, though the jet takes further frames to shrink to
    // 0.
    frames(1);
    EXPECT_FALSE(shower->canWash());
    frames(10);
    EXPECT_EQ(shower->jet(), 0);
    EXPECT_EQ(music.getSoundVolume("shower"), 0);
    shower->dispose();
    EXPECT_FALSE(music.isActive("shower"));
}

TEST_F(Props, TowelStandsUprightAtRestAndLeansWithTheHandsSpeed) {
    auto towel = std::make_shared<Towel>();
    app.stage().addChild(towel);
    frames(3);
    // Folds the angle into -180 to 180, so a lean to the left reads as negative even if rotation
    // is given as 350: 350 - 360 = -10.
    const auto tilt = [&] { return std::remainder(towel->rotation(), 360.0); };
    EXPECT_NEAR(tilt(), 0, 1e-6);
    towel->setX(60);
    frames(1);
    EXPECT_GT(tilt(), 0);  // clockwise while moving right
    EXPECT_LT(tilt(), 90);
    towel->setX(-60);
    frames(2);
    EXPECT_LT(tilt(), 0);
    // With the hand still, the lean dies away over the frames instead of snapping upright.
    frames(60);
    EXPECT_NEAR(tilt(), 0, 0.01);
}

}  // namespace
}  // namespace sudrovan
