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
    EXPECT_EQ(r.insetBy(-10, -5), Rect(0, 15, 120, 60));
    EXPECT_EQ(Rect(0, 0, -10, 10).minX(), -10);
}

}  // namespace
