/*
 * Replays stored constraint systems into a fresh solver and checks each outcome against the
 * expectations stored with it. Each addition's terms, relation, constant and priority are read
 * from JSON, and variables are created on first mention through a name-keyed map, so a name
 * repeated within a system refers to one variable. After one updateVariables, every accepted
 * required constraint must hold, and the set of refused addition ids must match exactly. Where the
 * fixture gives them, the summed violation per priority and single variable values must agree
 * within a relative 1e-6.
 */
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

// Systems that another solver implementation found the layout solver getting wrong: each
// leads the simplex to coefficients of round-off size (about 1e-8, just large enough to stay
// in a row) that must not be mistaken for real ones. The file describes its format at its top.
nlohmann::json loadSystems() {
    // SOLVER_FIXTURES_DIR comes from the build; a missing file is recorded as a failure, and
    // parsing the unopened stream then throws, which ends the test.
    std::ifstream file(std::string(SOLVER_FIXTURES_DIR) + "/layout-solver-round-off.json");
    EXPECT_TRUE(file.is_open());
    return nlohmann::json::parse(file);
}

// Anything other than "<=" or ">=" is read as equality, and it is recorded as a failure unless the
// text is "==".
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

// The difference is divided by the expected magnitude, but never by less than 1, so values near
// zero are compared absolutely: 0.0000005 against 0 gives 5e-7, and 1000.0005 against 1000 also
// gives 5e-7.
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
            // try_emplace inserts only when the name is new, so later lookups of the same name
            // return the stored variable.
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
            // A refusal must name the refused constraint itself and at least one constraint it
            // clashes with. Only its fixture id is kept, and it is left out of accepted, so the
            // later checks ignore it.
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
        // A system without a "refused" key expects every addition to be accepted.
        if (expect.contains("refused")) {
            expectedRefused = expect["refused"].get<std::set<int>>();
        }
        EXPECT_EQ(refused, expectedRefused);
        if (expect.contains("summedErrorAtPriority")) {
            for (const auto& [priority, expected] : expect["summedErrorAtPriority"].items()) {
                double error = 0.0;
                for (const Constraint& constraint : accepted) {
                    // JSON object keys are strings, so the priority is parsed back to a number and
                    // compared exactly with each accepted constraint's priority.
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

}  // namespace
