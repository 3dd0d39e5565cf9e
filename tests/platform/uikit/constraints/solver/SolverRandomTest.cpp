#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "uikit/constraints/solver/Solver.h"

namespace {

using namespace uikit::layout;

// How far the variables' values are from satisfying the constraint.
double violation(const Constraint& constraint) {
    double value = 0.0;
    for (const Term& term : constraint.terms()) {
        value += term.coefficient() * term.variable().value();
    }
    double difference = value - constraint.constant();
    switch (constraint.relation()) {
        case Relation::lessThanOrEqual:
            return std::max(0.0, difference);
        case Relation::greaterThanOrEqual:
            return std::max(0.0, -difference);
        case Relation::equal:
            break;
    }
    return std::fabs(difference);
}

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

}  // namespace
