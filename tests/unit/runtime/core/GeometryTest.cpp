/*
 * Checks matrix composition, inversion and rectangle arithmetic on small cases that can be worked
 * out by hand.
 */
#include "runtime/core/Geometry.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Matrix, ComposesParentAfterChildAndInverts) {
    const Matrix parent = Matrix::translation(100, 50) * Matrix::scaling(2, 2);
    const Matrix child = Matrix::translation(10, 0) * Matrix::rotationDegrees(90);
    // The right-hand matrix acts first, so the child's transform is applied before its parent's.
    const Matrix world = parent * child;
    const Point p = world.apply({1, 0});
    EXPECT_NEAR(p.x, 120, 1e-9);  // rotate (1,0) → (0,1), move by 10 → (10,1), scale 2, move
    EXPECT_NEAR(p.y, 52, 1e-9);
    const Point back = world.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(Rect, UnionIgnoresEmptyAndMapRectBoundsRotation) {
    const Rect a{0, 0, 10, 10};
    EXPECT_EQ(a.united(Rect{}), a);
    EXPECT_EQ(Rect{}.united(a), a);
    // The second rectangle reaches x = 25 and y = 15, which sets the far corner.
    EXPECT_EQ(a.united({20, 5, 5, 10}), (Rect{0, 0, 25, 15}));
    // The turned corners span x from about -7.07 to 7.07, the square's diagonal.
    const Rect r = Matrix::rotationDegrees(45).mapRect({0, 0, 10, 10});
    EXPECT_NEAR(r.width, 10 * std::sqrt(2.0), 1e-9);
    EXPECT_FALSE(a.intersects({10, 0, 5, 5}));  // touching edges do not overlap
}

}  // namespace
}  // namespace rt
