/*
 * Checks that the display tree stays consistent when a listener changes it in the middle of an
 * addChild() or removeChild() call. The fixture builds a panel with two children, and a listener
 * on one object moves or removes a child while the panel or that child is joining or leaving the
 * stage. The tests then compare parent() and stage() with the place where each object ended up,
 * since the outer call must not carry on with an outdated list of children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doubles/GameApplication.h"
#include "runtime/application/Application.h"
#include "runtime/display/Container.h"
#include "runtime/display/Stage.h"
#include "runtime/events/EventTypes.h"

namespace rt {
namespace {

std::shared_ptr<Container> named(const std::string& name) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    return c;
}

// Listeners that move children while the tree joins or leaves the stage: every object's stage
// and parent must still match where it really is.
class DisplayTreeReentrancy : public ::testing::Test {
  protected:
    // Declared first so that the stage it owns is destroyed after the containers the fixture
    // holds.
    sudrovan::GameApplication app;
    std::shared_ptr<Container> panel = named("panel");
    std::shared_ptr<Container> first = named("first");
    std::shared_ptr<Container> second = named("second");
    void SetUp() override {
        // The order matters: the listener on the first child runs before the walk through the
        // panel has come to the second.
        panel->addChild(first);
        panel->addChild(second);
    }
};

TEST_F(DisplayTreeReentrancy, ChildRemovedWhileItsParentJoinsTheStageStaysOffStage) {
    // The panel is still telling its children about the stage when this takes the second one away,
    // so the walk must not put that child on stage afterwards.
    first->addEventListener(events::ADDED_TO_STAGE, [this] { panel->removeChild(*second); });
    app.stage().addChild(panel);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(second->stage(), nullptr);
    // Added again later, it does join (and hears about it).
    int joined = 0;
    second->addEventListener(events::ADDED_TO_STAGE, [&] { ++joined; });
    app.stage().addChild(second);
    EXPECT_EQ(second->stage(), &app.stage());
    EXPECT_EQ(joined, 1);
}

TEST_F(DisplayTreeReentrancy, ChildMovedOntoTheStageWhileItsParentLeavesStaysOnStage) {
    app.stage().addChild(panel);
    // The second child is still in the panel here, so adding it to the stage moves it. The rest of
    // the panel's departure must not clear its stage again.
    first->addEventListener(events::REMOVED_FROM_STAGE, [this] { app.stage().addChild(second); });
    app.stage().removeChild(*panel);
    EXPECT_EQ(second->parent(), &app.stage());
    EXPECT_EQ(second->stage(), &app.stage());
    EXPECT_EQ(first->stage(), nullptr);
}

TEST_F(DisplayTreeReentrancy, ChildTakenAwayWhenAddedDoesNotJoinTheStage) {
    app.stage().addChild(panel);
    auto extra = named("extra");
    // The listener runs inside the addChild() call below, so that call has to notice that the
    // child has already gone before it puts it on stage.
    extra->addEventListener(events::ADDED, [&] { panel->removeChild(*extra); });
    panel->addChild(extra);
    EXPECT_EQ(extra->parent(), nullptr);
    EXPECT_EQ(extra->stage(), nullptr);
}

TEST_F(DisplayTreeReentrancy, ChildReparentedWhenLeavingTheStageKeepsItsNewParent) {
    app.stage().addChild(panel);
    auto shelf = named("shelf");
    app.stage().addChild(shelf);
    // Declared before it is assigned because the lambda refers to itself in order to unregister.
    // It does so before moving the child, so that a further departure would not run it again.
    Listener rehome;
    rehome = [this, shelf, &rehome] {
        second->removeEventListener(events::REMOVED_FROM_STAGE, rehome);
        shelf->addChild(second);
    };
    second->addEventListener(events::REMOVED_FROM_STAGE, rehome);
    panel->removeChild(*second);
    EXPECT_EQ(second->parent(), shelf.get());
    // The outer removeChild() finishes after the move and must not undo it.
    EXPECT_EQ(shelf->getChildIndex(*second), 0);
    EXPECT_EQ(second->stage(), &app.stage());
}

}  // namespace
}  // namespace rt
