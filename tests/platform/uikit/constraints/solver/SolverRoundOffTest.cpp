#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/support/ConstraintViolation.h"
#include "uikit/constraints/solver/Solver.h"

namespace {

using namespace uikit::layout;
using testsupport::relativeViolation;
using testsupport::violation;

// Each file describes its format at its top.
nlohmann::json loadFixture(const std::string& name) {
    std::ifstream file(std::string(SOLVER_FIXTURES_DIR) + "/" + name);
    EXPECT_TRUE(file.is_open());
    return nlohmann::json::parse(file);
}

// Systems that another solver implementation found the layout solver getting wrong: each
// leads the simplex to coefficients of round-off size (about 1e-8, just large enough to stay
// in a row) that must not be mistaken for real ones.
nlohmann::json loadSystems() {
    return loadFixture("layout-solver-round-off.json");
}

Relation relationFrom(const std::string& text) {
    if (text == "<=") {
        return Relation::lessThanOrEqual;
    }
    if (text == ">=") {
        return Relation::greaterThanOrEqual;
    }
    EXPECT_EQ(text, "==");
    return Relation::equal;
}

double relativeDifference(double actual, double expected) {
    return std::fabs(actual - expected) / std::max(1.0, std::fabs(expected));
}

TEST(SolverRoundOffTest, SystemsWithRoundOffSizedCoefficientsAreSolvedExactly) {
    nlohmann::json systems = loadSystems()["systems"];
    ASSERT_EQ(systems.size(), 3u);
    for (const nlohmann::json& system : systems) {
        SCOPED_TRACE(system["name"].get<std::string>());
        const nlohmann::json& expect = system["expect"];
        std::map<std::string, Variable> variables;
        auto variable = [&](const std::string& name) {
            return variables.try_emplace(name, Variable(name)).first->second;
        };

        Solver solver;
        std::vector<Constraint> accepted;
        std::set<int> refused;
        for (const nlohmann::json& add : system["adds"]) {
            std::vector<Term> terms;
            for (const nlohmann::json& term : add["terms"]) {
                terms.emplace_back(variable(term[0]), term[1].get<double>());
            }
            Constraint constraint(Expression(terms, 0.0), relationFrom(add["relation"]),
                                  add["constant"].get<double>(),
                                  Strength(add["priority"].get<double>()));
            if (std::optional<Conflict> conflict = solver.addConstraint(constraint)) {
                EXPECT_TRUE(conflict->constraint() == constraint);
                EXPECT_FALSE(conflict->conflictingConstraints().empty());
                refused.insert(add["id"].get<int>());
            } else {
                accepted.push_back(constraint);
            }
        }
        solver.updateVariables();

        // Required constraints hold in every system, whatever else it checks.
        for (const Constraint& constraint : accepted) {
            if (constraint.strength().isRequired()) {
                EXPECT_LT(relativeViolation(constraint), 1e-6) << constraint.description();
            }
        }
        std::set<int> expectedRefused;
        if (expect.contains("refused")) {
            expectedRefused = expect["refused"].get<std::set<int>>();
        }
        EXPECT_EQ(refused, expectedRefused);
        if (expect.contains("summedErrorAtPriority")) {
            for (const auto& [priority, expected] : expect["summedErrorAtPriority"].items()) {
                double error = 0.0;
                for (const Constraint& constraint : accepted) {
                    if (constraint.strength().priority() == std::stod(priority)) {
                        error += violation(constraint);
                    }
                }
                EXPECT_LT(relativeDifference(error, expected.get<double>()), 1e-6)
                    << "priority " << priority << ": " << error;
            }
        }
        if (expect.contains("values")) {
            for (const auto& [name, expected] : expect["values"].items()) {
                double value = variable(name).value();
                EXPECT_LT(relativeDifference(value, expected.get<double>()), 1e-6)
                    << name << " = " << value;
            }
        }
    }
}

// A walk where pivots leave coefficients small beside 1 but true beside the large ones of
// other rows. Dropping them as round-off changed the constraints the rows stood for, and later
// pivots magnified the change until restricted rows went far below zero.
TEST(SolverRoundOffTest, SmallTrueCoefficientsSurviveALongWalk) {
    nlohmann::json steps = loadFixture("layout-solver-long-walk.json")["steps"];
    ASSERT_EQ(steps.size(), 51u);
    std::map<std::string, Variable> variables;
    auto variable = [&](const std::string& name) {
        return variables.try_emplace(name, Variable(name)).first->second;
    };
    Solver solver;
    std::map<int, Constraint> kept;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE("step " + std::to_string(index));
        const nlohmann::json& step = steps[index];
        if (step.contains("add")) {
            std::vector<Term> terms;
            for (const nlohmann::json& term : step["terms"]) {
                terms.emplace_back(variable(term[0]), term[1].get<double>());
            }
            Constraint constraint(Expression(terms, 0.0), relationFrom(step["relation"]),
                                  step["constant"].get<double>(),
                                  Strength(step["priority"].get<double>()));
            ASSERT_FALSE(solver.addConstraint(constraint)) << constraint.description();
            kept.emplace(step["add"].get<int>(), constraint);
        } else if (step.contains("remove")) {
            auto found = kept.find(step["remove"].get<int>());
            ASSERT_NE(found, kept.end());
            ASSERT_TRUE(solver.removeConstraint(found->second));
            kept.erase(found);
        } else {
            Variable edited = variable(step["suggest"]);
            if (!solver.hasEditVariable(edited)) {
                ASSERT_TRUE(
                    solver.addEditVariable(edited, Strength(step["priority"].get<double>())));
            }
            ASSERT_TRUE(solver.suggestValue(edited, step["value"].get<double>()));
        }
        solver.updateVariables();
        for (const auto& [id, constraint] : kept) {
            if (constraint.strength().isRequired()) {
                EXPECT_LT(relativeViolation(constraint), 1e-6) << constraint.description();
            }
        }
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
