#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

// The stage matrix worked out afresh, the way it has always been: from the object up.
Matrix walked(const DisplayObject& o) {
    Matrix m = o.localMatrix();
    for (const DisplayObject* p = o.parent(); p; p = p->parent())
        m = p->localMatrix() * m;
    return m;
}

// stage → top → middle → leaf, beside another branch `other` under the stage; every one placed
// off the identity so that a change anywhere shows in the leaf's matrix.
struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1280, 768, 24);
    std::shared_ptr<Container> top = std::make_shared<Container>();
    std::shared_ptr<Container> middle = std::make_shared<Container>();
    std::shared_ptr<Shape> leaf = std::make_shared<Shape>();
    std::shared_ptr<Container> other = std::make_shared<Container>();

    Tree() {
        stage->addChild(top);
        top->addChild(middle);
        middle->addChild(leaf);
        stage->addChild(other);
        top->setPosition(10.3, 7.1);
        top->setScale(1.7);
        middle->setPosition(-3.9, 41.2);
        middle->setRotation(17);
        leaf->setPosition(5.5, 0.25);
        leaf->setScaleY(0.6);
        other->setPosition(300, 200);
        other->setRotation(-33);
    }
};

struct Change {
    std::string name;
    std::function<void(Tree&)> apply;
};

std::ostream& operator<<(std::ostream& os, const Change& c) {
    return os << c.name;
}

class KeptMatrix : public testing::TestWithParam<Change> {};

// Asked for before and after the change, in both orders (an ancestor's matrix kept or not):
// the leaf's matrix and its inverse are exactly what a fresh walk gives.
TEST_P(KeptMatrix, ChangesAboveOrAtTheObjectAreSeen) {
    for (const bool askAncestorsFirst : {false, true}) {
        Tree t;
        if (askAncestorsFirst) {
            (void)t.top->concatenatedMatrix();
            (void)t.middle->globalToLocal({1, 1});
        }
        const Matrix before = t.leaf->concatenatedMatrix();
        (void)t.leaf->globalToLocal({1, 1});
        GetParam().apply(t);
        const Matrix now = walked(*t.leaf);
        EXPECT_NE(now, before) << "the change must move the leaf for the test to mean anything";
        EXPECT_EQ(t.leaf->concatenatedMatrix(), now)
            << "ancestors asked first: " << askAncestorsFirst;
        const Point p{123.4, 56.7};
        const Point expected = now.inverted().apply(p);
        const Point got = t.leaf->globalToLocal(p);
        EXPECT_EQ(got.x, expected.x);
        EXPECT_EQ(got.y, expected.y);
        EXPECT_EQ(t.middle->concatenatedMatrix(), walked(*t.middle));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, KeptMatrix,
    testing::Values(Change{"ParentMoved", [](Tree& t) { t.middle->setX(12); }},
                    Change{"GrandparentScaled", [](Tree& t) { t.top->setScaleX(0.5); }},
                    Change{"AncestorRotated", [](Tree& t) { t.top->setRotation(90); }},
                    Change{"StageMoved", [](Tree& t) { t.stage->setY(3); }},
                    Change{"ItselfRotated", [](Tree& t) { t.leaf->setRotation(-45); }},
                    Change{"MovedToAnotherParent", [](Tree& t) { t.other->addChild(t.leaf); }},
                    Change{"ParentMovedToAnotherParent",
                           [](Tree& t) { t.other->addChild(t.middle); }},
                    Change{"TakenOffItsParent", [](Tree& t) { t.middle->removeChild(*t.leaf); }},
                    Change{"ParentTakenOffThenMoved",
                           [](Tree& t) {
                               t.top->removeChild(*t.middle);
                               t.middle->setY(-8);
                           }}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

// A branch asked for, changed and asked for again many times over: what another branch keeps
// is not disturbed, and a change after a move to a new parent still reaches the moved object.
TEST(KeptMatrixTree, KeepsUpThroughRepeatedChangesAndMoves) {
    Tree t;
    auto second = std::make_shared<Shape>();
    t.other->addChild(second);
    second->setPosition(4, 4);
    for (int i = 0; i < 6; ++i) {
        (void)t.leaf->concatenatedMatrix();
        (void)second->concatenatedMatrix();
        t.middle->setRotation(10.0 * i);
        if (i == 2)
            t.other->addChild(t.leaf);
        if (i == 4)
            t.middle->addChild(t.leaf);
        t.other->setX(300.0 + i);
        EXPECT_EQ(t.leaf->concatenatedMatrix(), walked(*t.leaf)) << "round " << i;
        EXPECT_EQ(second->concatenatedMatrix(), walked(*second)) << "round " << i;
    }
}

}  // namespace
}  // namespace rt
