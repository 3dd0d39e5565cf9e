/*
 * Tests the solver on small systems of one to three variables and checks the solved values within
 * 1e-9 after updateVariables. In the table-driven tests, Case pairs a name with a builder of
 * constraints over three fresh variables and the values they must reach. expectSolves adds every
 * constraint, requiring each to be accepted, then compares the values. The remaining tests drive
 * one solver through additions, removals and setConstant calls. They check that priorities order
 * the outcome, that redundant constraints are accepted, that a refused required constraint names
 * what it clashes with and leaves the solution untouched, and that changes take effect on the next
 * update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "uikit/constraints/solver/Solver.h"

namespace {

using namespace uikit::layout;

// Short names for the relations, so that the case tables read like the constraints they build.
constexpr Relation equal = Relation::equal;
constexpr Relation atMost = Relation::lessThanOrEqual;
constexpr Relation atLeast = Relation::greaterThanOrEqual;

// Three variables, the constraints a case builds on them, and the values they must take.
struct Case {
    std::string name;
    // The builder receives the variables that expectSolves creates, so a case's constraints and
    // the checked values refer to the same three variables.
    std::function<std::vector<Constraint>(const Variable& x, const Variable& y, const Variable& z)>
        constraints;
    double x;
    double y;
    double z;
};

// Each call builds its own variables and solver, so no case sees another's state. Any returned
// conflict counts as true, so a refused addition stops the case before values are read.
void expectSolves(const Case& c) {
    SCOPED_TRACE(c.name);
    Variable x("x");
    Variable y("y");
    Variable z("z");
    Solver solver;
    for (const Constraint& constraint : c.constraints(x, y, z)) {
        ASSERT_FALSE(solver.addConstraint(constraint)) << constraint.description();
    }
    solver.updateVariables();
    EXPECT_NEAR(x.value(), c.x, 1e-9);
    EXPECT_NEAR(y.value(), c.y, 1e-9);
    EXPECT_NEAR(z.value(), c.z, 1e-9);
}

TEST(SolverTest, SolvesEqualities) {
    const Case cases[] = {
        {"single",
         [](auto& x, auto& y, auto& z) {
             return std::vector{Constraint(x, equal, 10), Constraint(y, equal, -3),
                                Constraint(z, equal, 0.5)};
         },
         10, -3, 0.5},
        {"sum",
         [](auto& x, auto& y, auto& z) {
             // Fixing x at 10 leaves y = 30 - 10 = 20, and z follows as 10 + 20 + 1 = 31.
             return std::vector{Constraint(x + y, equal, 30), Constraint(x, equal, 10),
                                Constraint(z, equal, x + y + 1)};
         },
         10, 20, 31},
        {"multiplier",
         [](auto& x, auto& y, auto& z) {
             // x and z are tied to y before y is fixed, so only the last addition pins all three:
             // y = 5, x = 10, z = 10 / 4 = 2.5.
             return std::vector{Constraint(x, equal, 2 * y), Constraint(z, equal, x / 4),
                                Constraint(y, equal, 5)};
         },
         10, 5, 2.5},
        {"edges",
         [](auto& left, auto& width, auto& right) {
             // right is fixed at 390 - 16 = 374 and left at 16, so width comes out as 374 - 16 =
             // 358.
             return std::vector{Constraint(right, equal, left + width),
                                Constraint(right, equal, 390 - 16), Constraint(left, equal, 16)};
         },
         16, 358, 374},
        {"thirds",
         [](auto& x, auto& y, auto& z) {
             // A third cannot be represented exactly, so this case relies on the 1e-9 tolerance of
             // expectSolves.
             return std::vector{Constraint(x + y + z, equal, 1), Constraint(x, equal, y),
                                Constraint(y, equal, z)};
         },
         1.0 / 3, 1.0 / 3, 1.0 / 3},
    };
    for (const Case& c : cases) {
        expectSolves(c);
    }
}

// In each case, a required bound meets a weaker wish, and the wish is met only as far as the bound
// allows.
TEST(SolverTest, SolvesInequalitiesAgainstWeakerWishes) {
    const Case cases[] = {
        {"lower bound binds",
         [](auto& x, auto& y, auto& z) {
             return std::vector{Constraint(x, atLeast, 10), Constraint(x, equal, 0, Strength(1)),
                                Constraint(y, equal, 0), Constraint(z, equal, 0)};
         },
         10, 0, 0},
        {"upper bound binds",
         [](auto& x, auto& y, auto& z) {
             return std::vector{Constraint(x, atMost, 5), Constraint(x, equal, 20, Strength(1)),
                                Constraint(y, equal, 0), Constraint(z, equal, 0)};
         },
         5, 0, 0},
        {"inside the range",
         [](auto& x, auto& y, auto& z) {
             return std::vector{Constraint(x, atLeast, 10), Constraint(x, atMost, 20),
                                Constraint(x, equal, 15, Strength(1)), Constraint(y, equal, 0),
                                Constraint(z, equal, 0)};
         },
         15, 0, 0},
        {"relative bound",
         [](auto& x, auto& y, auto& z) {
             // The bound becomes x >= 50 + 10 and beats the weak wish for 0, so x = 60, and z
             // copies it.
             return std::vector{Constraint(x, atLeast, y + 10), Constraint(y, equal, 50),
                                Constraint(x, equal, 0, Strength(1)), Constraint(z, equal, x)};
         },
         60, 50, 60},
        {"shared room",
         [](auto& x, auto& y, auto& z) {
             // Both wishes for 80 cannot fit under x + y <= 100. The 500 wish holds fully, and y
             // takes the remaining 20, missing its 400 wish by 60, rather than the shortfall being
             // split.
             return std::vector{Constraint(x + y, atMost, 100),
                                Constraint(x, atLeast, 0),
                                Constraint(y, atLeast, 0),
                                Constraint(x, equal, 80, Strength(500)),
                                Constraint(y, equal, 80, Strength(400)),
                                Constraint(z, equal, 0)};
         },
         80, 20, 0},
    };
    for (const Case& c : cases) {
        expectSolves(c);
    }
}

// Many constraints of one priority never outweigh a single one of a higher priority, in
// whatever order they come.
TEST(SolverTest, HigherPriorityBeatsAnyNumberOfLowerOnes) {
    struct PriorityCase {
        std::string name;
        Strength winner;
        double winnerValue;
        Strength loser;
        int losers;
    };
    // The losers want distinct values from 1000 upward, all far from the winner's value, so any
    // weight they carried would pull x away.
    const PriorityCase cases[] = {
        {"required over high", Strength::required, 100, Strength::defaultHigh, 5},
        {"high over 200 low", Strength::defaultHigh, 100, Strength::defaultLow, 200},
        {"251 over fifty 250", Strength(251), 10, Strength::defaultLow, 50},
        {"999 over fifty 998", Strength(999), -7, Strength(998), 50},
        {"2 over fifty 1", Strength(2), 3, Strength(1), 50},
    };
    for (const PriorityCase& c : cases) {
        // The winner is added once before the losers and once after them, so the result must not
        // depend on the order of addition.
        for (bool winnerFirst : {true, false}) {
            SCOPED_TRACE(c.name + (winnerFirst ? ", winner first" : ", winner last"));
            Variable x("x");
            Solver solver;
            Constraint winner(x, equal, c.winnerValue, c.winner);
            if (winnerFirst) {
                ASSERT_FALSE(solver.addConstraint(winner));
            }
            for (int index = 0; index < c.losers; ++index) {
                ASSERT_FALSE(solver.addConstraint(Constraint(x, equal, 1000 + index, c.loser)));
            }
            if (!winnerFirst) {
                ASSERT_FALSE(solver.addConstraint(winner));
            }
            solver.updateVariables();
            EXPECT_NEAR(x.value(), c.winnerValue, 1e-9);
        }
    }
}

TEST(SolverTest, LowerPrioritiesDecideWhatHigherOnesLeaveOpen) {
    Variable x("x");
    Variable y("y");
    Solver solver;
    // The 750 constraint fixes the sum only; the 250 ones split it, as far as the 500 allows.
    ASSERT_FALSE(solver.addConstraint(Constraint(x + y, equal, 100, Strength::defaultHigh)));
    ASSERT_FALSE(solver.addConstraint(Constraint(x, equal, 90, Strength::defaultLow)));
    ASSERT_FALSE(solver.addConstraint(Constraint(y, atLeast, 30, Strength(500))));
    solver.updateVariables();
    // The 750 sum holds. Meeting the 250 wish would leave y at 10, 20 below the 500 bound, so y
    // stays at 30 and x gets 70, missing its wish by 20.
    EXPECT_NEAR(x.value(), 70, 1e-9);
    EXPECT_NEAR(y.value(), 30, 1e-9);
}

TEST(SolverTest, RedundantConstraintsAreNotConflicts) {
    const Case cases[] = {
        {"same equality twice",
         [](auto& x, auto& y, auto& z) {
             // Duplicates here are separate constraint objects with equal content, such as the two
             // y >= x bounds; none may come back as a conflict.
             return std::vector{Constraint(x, equal, 10), Constraint(x, equal, 10),
                                Constraint(y, equal, x), Constraint(z, equal, y)};
         },
         10, 10, 10},
        {"implied sum",
         [](auto& x, auto& y, auto& z) {
             // The sum is already implied by x and y, and z = 2 * 10 - 20 = 0.
             return std::vector{Constraint(x, equal, 10), Constraint(y, equal, 20),
                                Constraint(x + y, equal, 30), Constraint(z, equal, 2 * x - y)};
         },
         10, 20, 0},
        {"implied through a chain",
         [](auto& x, auto& y, auto& z) {
             // y = 5 gives x = 10 and z = 11, after which both z - y = 6 and x = 10 are already
             // true.
             return std::vector{Constraint(x, equal, 2 * y), Constraint(y, equal, 5),
                                Constraint(z, equal, x + 1), Constraint(z - y, equal, 6),
                                Constraint(x, equal, 10)};
         },
         10, 5, 11},
        {"inequalities that hold",
         [](auto& x, auto& y, auto& z) {
             return std::vector{Constraint(x, equal, 10),  Constraint(x, atLeast, 5),
                                Constraint(x, atMost, 10), Constraint(y, atLeast, x),
                                Constraint(y, atLeast, x), Constraint(y, atMost, 10),
                                Constraint(z, equal, 0)};
         },
         10, 10, 0},
    };
    for (const Case& c : cases) {
        expectSolves(c);
    }
}

// x is fixed at 5, y follows at 6, and the roof caps z at 36, below its low wish of 40.
TEST(SolverTest, RefusesAConflictingRequiredConstraintAndKeepsItsState) {
    Variable x("x");
    Variable y("y");
    Variable z("z");
    Solver solver;
    Constraint fixed(x, equal, 5);
    Constraint follows(y, equal, x + 1);
    Constraint wish(z, equal, 40, Strength::defaultLow);
    Constraint roof(z, atMost, y + 30);
    for (const Constraint& constraint : {fixed, follows, wish, roof}) {
        ASSERT_FALSE(solver.addConstraint(constraint));
    }
    solver.updateVariables();
    ASSERT_NEAR(z.value(), 36, 1e-9);

    struct Refused {
        Constraint constraint;
        std::vector<Constraint> conflicting;
    };
    // Each entry lists exactly the constraints the conflict must name, in order. y <= 3 meets y =
    // 6, which rests on both fixed and follows. z >= y + 31 contradicts roof whatever y is. x + y
    // = 12 meets the sum 11. x - x == 1 reduces to 0 == 1 and clashes with nothing.
    const Refused refusals[] = {
        {Constraint(x, equal, 6), {fixed}},       {Constraint(y, atMost, 3), {fixed, follows}},
        {Constraint(z, atLeast, y + 31), {roof}}, {Constraint(x + y, equal, 12), {fixed, follows}},
        {Constraint(x - x, equal, 1), {}},
    };
    // The values are checked after every refusal, so each refusal must leave the earlier solution
    // in place for the next one.
    for (const Refused& refused : refusals) {
        SCOPED_TRACE(refused.constraint.description());
        std::optional<Conflict> conflict = solver.addConstraint(refused.constraint);
        ASSERT_TRUE(conflict);
        EXPECT_EQ(conflict->constraint(), refused.constraint);
        EXPECT_EQ(conflict->conflictingConstraints(), refused.conflicting);
        EXPECT_FALSE(solver.hasConstraint(refused.constraint));
        solver.updateVariables();
        EXPECT_NEAR(x.value(), 5, 1e-9);
        EXPECT_NEAR(y.value(), 6, 1e-9);
        EXPECT_NEAR(z.value(), 36, 1e-9);
    }

    // The solver goes on working: the wish is met once the roof goes.
    ASSERT_FALSE(solver.addConstraint(Constraint(z, atLeast, 10)));
    // With the roof gone, nothing caps z, so the low wish sets it to 40, which also satisfies the
    // new z >= 10.
    EXPECT_TRUE(solver.removeConstraint(roof));
    solver.updateVariables();
    EXPECT_NEAR(z.value(), 40, 1e-9);
    EXPECT_TRUE(solver.removeConstraint(fixed));
    // x = 6 was refused while fixed held. Once fixed is removed it is accepted, and follows moves
    // y to 7.
    ASSERT_FALSE(solver.addConstraint(Constraint(x, equal, 6)));
    solver.updateVariables();
    EXPECT_NEAR(y.value(), 7, 1e-9);
}

TEST(SolverTest, DescribesAConflictAsThePlatformPrintsIt) {
    Variable width("view.width");
    Variable left("view.left");
    Solver solver;
    Constraint fixedWidth(width, equal, 100);
    ASSERT_FALSE(solver.addConstraint(fixedWidth));
    ASSERT_FALSE(solver.addConstraint(Constraint(left, equal, 0)));
    // The description lists the existing constraint first and then the refused one, each quoted
    // inside one parenthesised list.
    std::optional<Conflict> conflict = solver.addConstraint(Constraint(width, atLeast, 120));
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->description(),
              "Unable to simultaneously satisfy constraints.\n"
              "(\n"
              "    \"view.width == 100\",\n"
              "    \"view.width >= 120\"\n"
              ")");
}

TEST(SolverTest, RemovingConstraintsUndoesThem) {
    Variable x("x");
    Variable y("y");
    Solver solver;
    Constraint floor(x, atLeast, 10);
    Constraint wish(x, equal, 0, Strength::defaultLow);
    Constraint link(y, equal, x + 5);
    Constraint pull(y, equal, 100, Strength::defaultHigh);
    for (const Constraint& constraint : {floor, wish, link}) {
        ASSERT_FALSE(solver.addConstraint(constraint));
    }
    solver.updateVariables();
    // The floor beats the low wish for 0, so x starts at 10.
    EXPECT_NEAR(x.value(), 10, 1e-9);

    ASSERT_FALSE(solver.addConstraint(pull));
    solver.updateVariables();
    // The 750 pull for y = 100 outweighs the 250 wish, and the link then gives x = 95, which also
    // satisfies the floor.
    EXPECT_NEAR(x.value(), 95, 1e-9);
    EXPECT_TRUE(solver.removeConstraint(pull));
    EXPECT_TRUE(solver.removeConstraint(floor));
    // A second removal of the same constraint returns false, because the constraint is no longer
    // in the solver.
    EXPECT_FALSE(solver.removeConstraint(floor));
    EXPECT_FALSE(solver.hasConstraint(floor));
    EXPECT_TRUE(solver.hasConstraint(wish));
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 0, 1e-9);
    EXPECT_NEAR(y.value(), 5, 1e-9);

    ASSERT_FALSE(solver.addConstraint(floor));
    solver.updateVariables();
    // With the floor back, x returns to 10, and the link gives y = 15.
    EXPECT_NEAR(y.value(), 15, 1e-9);

    // Variables no constraint mentions leave the solver with their last values.
    for (const Constraint& constraint : {floor, wish, link}) {
        EXPECT_TRUE(solver.removeConstraint(constraint));
    }
    // After these removals, x and y appear in no constraint, so this update must leave them at 10
    // and 15.
    ASSERT_FALSE(solver.addConstraint(Constraint(Variable("other"), equal, 1)));
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 10, 1e-9);
    EXPECT_NEAR(y.value(), 15, 1e-9);
}

TEST(SolverTest, RemovingOneOfARedundantPairKeepsTheOther) {
    Variable x("x");
    Solver solver;
    Constraint first(x, equal, 10);
    Constraint second(x, equal, 10);
    Constraint wish(x, equal, 50, Strength::defaultHigh);
    for (const Constraint& constraint : {first, second, wish}) {
        ASSERT_FALSE(solver.addConstraint(constraint));
    }
    for (const Constraint& constraint : {first, second}) {
        // first and second hold equal content, so == tells which of the two this pass removes.
        // Each pass restores the removed one, so the second pass starts from the same state as the
        // first.
        SCOPED_TRACE(constraint == first ? "first" : "second");
        const Constraint& other = constraint == first ? second : first;
        EXPECT_TRUE(solver.removeConstraint(constraint));
        solver.updateVariables();
        EXPECT_NEAR(x.value(), 10, 1e-9);
        // What is left can now change its constant on its own.
        ASSERT_FALSE(solver.setConstant(other, 20));
        solver.updateVariables();
        EXPECT_NEAR(x.value(), 20, 1e-9);
        // The constant must return to 10 before the removed twin is added back; against a constant
        // of 20, the required x = 10 would be refused.
        ASSERT_FALSE(solver.setConstant(other, 10));
        ASSERT_FALSE(solver.addConstraint(constraint));
    }
    EXPECT_TRUE(solver.removeConstraint(first));
    EXPECT_TRUE(solver.removeConstraint(second));
    solver.updateVariables();
    // Once both required constraints are gone, the 750 wish alone decides x.
    EXPECT_NEAR(x.value(), 50, 1e-9);
}

}  // namespace
