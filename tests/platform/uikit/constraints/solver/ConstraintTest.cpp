/*
 * Tests the solver's Constraint and Strength values. Constraints are normalised so that variables
 * sit on the left and one constant on the right. Numbers that are not finite are refused. A copy
 * compares and hashes equal to its source, while a newly built constraint with the same content
 * does not. Strengths are clamped into the priority range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "uikit/constraints/solver/Constraint.h"
#include "uikit/constraints/solver/Strength.h"
#include "uikit/constraints/solver/Variable.h"

namespace {

using namespace uikit::layout;

TEST(ConstraintTest, NormalisesToVariablesOnTheLeftAndTheConstantOnTheRight) {
    Variable x("x");
    Variable y("y");
    struct Case {
        Constraint constraint;
        std::string description;
        double constant;
    };
    // Examples: 2x + 3 <= x + y moves x and 3 across to give x - y <= -3. (y - 4) / 2 becomes x -
    // 0.5 * y == -2. A strength other than required shows as @priority.
    const Case cases[] = {
        {Constraint(x, Relation::equal, y + 8), "x - y == 8", 8},
        {Constraint(2 * x + 3, Relation::lessThanOrEqual, x + y), "x - y <= -3", -3},
        {Constraint(x + x, Relation::greaterThanOrEqual, 10), "2 * x >= 10", 10},
        {Constraint(x - x, Relation::equal, 5), "0 == 5", 5},
        {Constraint(-x, Relation::greaterThanOrEqual, -0.5), "-x >= -0.5", -0.5},
        {Constraint(x, Relation::equal, (y - 4) / 2, Strength::defaultHigh),
         "x - 0.5 * y == -2 @750", -2},
        {Constraint(y * 0.25, Relation::lessThanOrEqual, 1, Strength(999)), "0.25 * y <= 1 @999",
         1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.constraint.description(), c.description);
        EXPECT_EQ(c.constraint.constant(), c.constant) << c.description;
    }
    // x - x cancels to no terms at all, which leaves the description 0 == 5.
    EXPECT_TRUE(Constraint(x - x, Relation::equal, 5).terms().empty());
}

TEST(ConstraintTest, RefusesNumbersThatAreNotFinite) {
    Variable x("x");
    double nan = std::numeric_limits<double>::quiet_NaN();
    double infinity = std::numeric_limits<double>::infinity();
    EXPECT_THROW(Constraint(x, Relation::equal, nan), std::invalid_argument);
    EXPECT_THROW(Constraint(x * infinity, Relation::equal, 0), std::invalid_argument);
    EXPECT_THROW(Constraint(x, Relation::lessThanOrEqual, -infinity), std::invalid_argument);
}

TEST(ConstraintTest, CopiesShareOneIdentity) {
    Variable x("x");
    Constraint constraint(x, Relation::equal, 1);
    Constraint copy = constraint;
    EXPECT_EQ(copy, constraint);
    EXPECT_EQ(std::hash<Constraint>()(copy), std::hash<Constraint>()(constraint));
    // Equality is by identity, not by content.
    EXPECT_FALSE(Constraint(x, Relation::equal, 1) == constraint);
}

TEST(StrengthTest, ClampsPrioritiesIntoThePlatformsRange) {
    // 0 and NaN both clamp to the lowest priority, 1. Anything above 1000 clamps to required, and
    // 999.5 stays below it.
    EXPECT_EQ(Strength(0).priority(), 1);
    EXPECT_EQ(Strength(std::nan("")).priority(), 1);
    EXPECT_EQ(Strength(5000), Strength::required);
    EXPECT_TRUE(Strength(1000).isRequired());
    EXPECT_FALSE(Strength(999.5).isRequired());
    EXPECT_EQ(Strength::defaultHigh.priority(), 750);
    EXPECT_EQ(Strength::defaultLow.priority(), 250);
    EXPECT_LT(Strength::fittingSizeLevel, Strength::defaultLow);
}

}  // namespace
