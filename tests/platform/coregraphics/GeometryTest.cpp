/*
 * Checks Rect, built from origin x and y then width and height, for its edge values, half-open
 * point containment, insetting and intersection, where rects that only touch at an edge, or a rect
 * with no area, never count as overlapping.
 */
#include <gtest/gtest.h>

#include "coregraphics/Geometry.h"

namespace {

using coregraphics::Rect;

TEST(GeometryTest, RectEdgesAndContainment) {
    Rect r(10, 20, 100, 50);
    EXPECT_EQ(r.minX(), 10);
    EXPECT_EQ(r.midX(), 60);
    EXPECT_EQ(r.maxX(), 110);
    EXPECT_EQ(r.maxY(), 70);
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_FALSE(r.contains({110, 20}));
    // Negative insets grow the rect: x 10-10=0, y 20-5=15, width 100+2×10=120, height 50+2×5=60.
    EXPECT_EQ(r.insetBy(-10, -5), Rect(0, 15, 120, 60));
    // A negative width is normalised for minX: x 0 with width -10 spans -10 to 0.
    EXPECT_EQ(Rect(0, 0, -10, 10).minX(), -10);
}

TEST(GeometryTest, RectsIntersectOnlyWhenTheyShareArea) {
    const Rect r(0, 100, 320, 100);
    struct Case {
        Rect other;
        bool intersects;
    };
    const Case cases[] = {
        {Rect(0, 150, 320, 10), true},    // inside
        {Rect(0, 199, 320, 50), true},    // overlaps the bottom edge
        {Rect(0, 200, 320, 50), false},   // touches the bottom edge
        {Rect(0, 50, 320, 50), false},    // touches the top edge
        {Rect(320, 100, 10, 10), false},  // beside it
        {Rect(10, 120, 0, 0), false},     // no area
    };
    // Each case is checked both ways, so intersects must be symmetric; streaming the other rect
    // names the failing case.
    for (const auto& c : cases) {
        EXPECT_EQ(r.intersects(c.other), c.intersects) << c.other;
        EXPECT_EQ(c.other.intersects(r), c.intersects) << c.other;
    }
}

}  // namespace
