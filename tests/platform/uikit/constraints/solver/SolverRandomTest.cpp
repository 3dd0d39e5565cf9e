#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/support/ConstraintViolation.h"
#include "uikit/constraints/solver/Solver.h"

namespace {

using namespace uikit::layout;
using testsupport::relativeViolation;
using testsupport::violation;

// The summed violation of the constraints of each priority below required. The solver's
// answer is optimal when these, compared from the highest priority down, are as small as they
// can be: a unique measure even where the layout itself is ambiguous.
std::map<double, double, std::greater<>> errorsByPriority(
    const std::vector<Constraint>& constraints) {
    std::map<double, double, std::greater<>> errors;
    for (const Constraint& constraint : constraints) {
        if (constraint.strength().isRequired()) {
            EXPECT_LT(violation(constraint), 1e-6) << constraint.description();
        } else {
            errors[constraint.strength().priority()] += violation(constraint);
        }
    }
    return errors;
}

void expectSameErrors(const std::map<double, double, std::greater<>>& actual,
                      const std::map<double, double, std::greater<>>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (auto [priority, error] : expected) {
        EXPECT_NEAR(actual.at(priority), error, 1e-6) << "priority " << priority;
    }
}

// Random additions, removals and constant changes, each checked against a solver that is given
// the resulting constraints from the start: both must satisfy every required constraint and
// reach the same optimum, and a refused constraint must be impossible there too.
TEST(SolverRandomTest, IncrementalChangesReachTheOptimumOfASolveFromScratch) {
    std::mt19937 random(20240611);
    auto pick = [&](int count) {
        return static_cast<int>(random() % static_cast<unsigned>(count));
    };
    std::vector<Variable> variables;
    for (int index = 0; index < 6; ++index) {
        variables.emplace_back("v" + std::to_string(index));
    }
    const double priorities[] = {1000, 1000, 1000, 750, 500, 250, 1};
    auto randomConstraint = [&]() {
        Expression lhs = (pick(4) + 1) * Expression(variables[pick(6)]);
        if (pick(3) != 0) {
            lhs += (pick(2) == 0 ? -1.0 : 1.0) * (pick(2) + 1) * Expression(variables[pick(6)]);
        }
        auto relation = static_cast<Relation>(pick(3) - 1);
        return Constraint(lhs, relation, pick(41) - 20, Strength(priorities[pick(7)]));
    };
    auto sameTermsWithConstant = [](const Constraint& constraint, double constant) {
        return Constraint(Expression(constraint.terms(), 0.0), constraint.relation(), constant,
                          constraint.strength());
    };
    auto refusedFromScratch = [](std::vector<Constraint> constraints, const Constraint& extra) {
        Solver solver;
        for (const Constraint& constraint : constraints) {
            EXPECT_FALSE(solver.addConstraint(constraint));
        }
        return solver.addConstraint(extra).has_value();
    };

    Solver solver;
    std::vector<Constraint> constraints;
    int refusals = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        int operation = pick(10);
        if (operation < 5 || constraints.empty()) {
            Constraint constraint = randomConstraint();
            if (std::optional<Conflict> conflict = solver.addConstraint(constraint)) {
                ++refusals;
                EXPECT_TRUE(refusedFromScratch(constraints, constraint))
                    << constraint.description();
                EXPECT_TRUE(constraint.strength().isRequired());
            } else {
                constraints.push_back(constraint);
            }
        } else if (operation < 7) {
            auto victim = constraints.begin() + pick(static_cast<int>(constraints.size()));
            ASSERT_TRUE(solver.removeConstraint(*victim));
            constraints.erase(victim);
        } else {
            std::size_t index =
                static_cast<std::size_t>(pick(static_cast<int>(constraints.size())));
            Constraint constraint = constraints[index];
            double constant = pick(41) - 20;
            if (solver.setConstant(constraint, constant)) {
                ++refusals;
                std::vector<Constraint> others = constraints;
                others.erase(others.begin() + static_cast<std::ptrdiff_t>(index));
                EXPECT_TRUE(
                    refusedFromScratch(others, sameTermsWithConstant(constraint, constant)));
                EXPECT_NE(constraint.constant(), constant);
            } else {
                EXPECT_EQ(constraint.constant(), constant);
            }
        }
        solver.updateVariables();
        auto incremental = errorsByPriority(constraints);
        Solver fresh;
        for (const Constraint& constraint : constraints) {
            ASSERT_FALSE(fresh.addConstraint(constraint)) << constraint.description();
        }
        fresh.updateVariables();
        expectSameErrors(incremental, errorsByPriority(constraints));
        if (HasFailure()) {
            break;
        }
    }
    // The walk meets both outcomes often enough to mean something.
    EXPECT_GT(refusals, 20);
    EXPECT_GT(constraints.size(), 30u);
}

// What a random walk over large systems met, so that a test can tell it met enough.
struct WalkCounts {
    int refusedContradictions = 0;
    int suggestions = 0;
};

// Systems of the shape that real layouts stress the solver with, many times over: tens of
// variables, coefficients that are not 1, constraints at every priority, and a random walk of
// additions, removals, new constants and suggested values. Pivots on such systems leave
// coefficients of round-off size in the rows; whatever the walk does, the required constraints
// in the solver must hold, and a required constraint that plainly contradicts one of them
// (the same terms, a range that does not meet its range) must be refused.
WalkCounts walkRandomSystems(unsigned seed, int systems, int (*stepsOfSystem)(int)) {
    WalkCounts counts;
    std::mt19937 random(seed);
    auto pick = [&](int count) {
        return static_cast<int>(random() % static_cast<unsigned>(count));
    };
    // Two decimals, mostly of either sign, as layouts get from multipliers and ratios.
    auto coefficient = [&]() {
        double magnitude = pick(3) == 0 ? 1.0 : (pick(400) + 1) / 100.0;
        return pick(2) == 0 ? -magnitude : magnitude;
    };
    auto number = [&](int range) { return (pick(2 * range * 1000 + 1) - range * 1000) / 1000.0; };
    const double priorities[] = {1000, 1000, 1000, 999, 750, 510, 500, 250, 50, 1};
    // The same terms in a range that does not meet the constraint's range.
    auto contradiction = [&](const Constraint& constraint) {
        double gap = 1 + pick(20);
        Expression terms(constraint.terms(), 0.0);
        Relation relation = constraint.relation();
        if (relation == Relation::equal) {
            relation = static_cast<Relation>(pick(3) - 1);
        } else {
            relation = relation == Relation::lessThanOrEqual ? Relation::greaterThanOrEqual
                                                             : Relation::lessThanOrEqual;
        }
        // Above the constraint's range unless the contradiction is an upper bound.
        double constant =
            constraint.constant() + (relation == Relation::lessThanOrEqual ? -gap : gap);
        return Constraint(terms, relation, constant);
    };

    for (int system = 0; system < systems; ++system) {
        SCOPED_TRACE("system " + std::to_string(system));
        std::vector<Variable> variables;
        int variableCount = 20 + pick(41);
        for (int index = 0; index < variableCount; ++index) {
            variables.emplace_back("v" + std::to_string(index));
        }
        auto randomConstraint = [&]() {
            Expression lhs;
            int termCount = 1 + pick(6);
            for (int term = 0; term < termCount; ++term) {
                lhs += coefficient() * Expression(variables[pick(variableCount)]);
            }
            return Constraint(lhs, static_cast<Relation>(pick(3) - 1), number(100),
                              Strength(priorities[pick(10)]));
        };

        Solver solver;
        std::vector<Constraint> constraints;
        int steps = stepsOfSystem(system);
        for (int step = 0; step < steps; ++step) {
            int operation = pick(20);
            if (operation < 9 || constraints.empty()) {
                Constraint constraint = randomConstraint();
                if (!solver.addConstraint(constraint)) {
                    constraints.push_back(constraint);
                }
            } else if (operation < 12) {
                auto victim = constraints.begin() + pick(static_cast<int>(constraints.size()));
                EXPECT_TRUE(solver.removeConstraint(*victim));
                constraints.erase(victim);
            } else if (operation < 15) {
                const Constraint& constraint =
                    constraints[pick(static_cast<int>(constraints.size()))];
                double constant = number(100);
                if (solver.setConstant(constraint, constant)) {
                    EXPECT_TRUE(constraint.strength().isRequired());
                } else {
                    EXPECT_EQ(constraint.constant(), constant);
                }
            } else if (operation < 18) {
                const Variable& variable = variables[pick(variableCount)];
                if (!solver.hasEditVariable(variable)) {
                    EXPECT_TRUE(
                        solver.addEditVariable(variable, Strength(priorities[3 + pick(7)])));
                }
                EXPECT_TRUE(solver.suggestValue(variable, number(500)));
                ++counts.suggestions;
            } else {
                const Constraint& present = constraints[pick(static_cast<int>(constraints.size()))];
                if (present.strength().isRequired()) {
                    Constraint contrary = contradiction(present);
                    EXPECT_TRUE(solver.addConstraint(contrary).has_value())
                        << contrary.description() << " beside " << present.description();
                    ++counts.refusedContradictions;
                }
            }
            solver.updateVariables();
            for (const Constraint& constraint : constraints) {
                if (constraint.strength().isRequired()) {
                    EXPECT_LT(relativeViolation(constraint), 1e-6)
                        << "step " << step << ": " << constraint.description();
                }
            }
            if (::testing::Test::HasFailure()) {
                return counts;
            }
        }
    }
    return counts;
}

TEST(SolverRandomTest, RequiredConstraintsHoldThroughRandomWalksOnLargeSystems) {
    // Some walks run long: round-off that the solver mishandles takes a hundred steps and more
    // to break a constraint.
    WalkCounts counts =
        walkRandomSystems(7356, 300, [](int system) { return system < 30 ? 150 : 60; });
    // The walks meet what they are meant to meet often enough to mean something.
    EXPECT_GT(counts.refusedContradictions, 300);
    EXPECT_GT(counts.suggestions, 1000);
}

// Hundreds of changes to one tableau. Its numbers grow far from those of the constraints, and
// pivots on elements of round-off size, or on small ones where larger would do, break required
// constraints by whole units. The dual simplex could also go round a loop of pivots for ever
// after a suggested value; on this seed it gives up once and the tableau is built again.
TEST(SolverRandomTest, RequiredConstraintsHoldThroughLongEditHistories) {
    WalkCounts counts = walkRandomSystems(3, 10, [](int) { return 300; });
    EXPECT_GT(counts.refusedContradictions, 50);
    EXPECT_GT(counts.suggestions, 300);
}

}  // namespace
