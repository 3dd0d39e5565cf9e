// Any bytes as a run of changes to one layout solver: constraints added, removed and given new
// constants, edit variables suggested values, and required constraints that contradict one
// present. Whatever the run, the solver ends every change, every required constraint in it
// holds (to well within round-off of its own numbers) and each contradiction is refused.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/support/ConstraintViolation.h"
#include "uikit/constraints/solver/Solver.h"

namespace {

using namespace uikit::layout;
using testsupport::relativeViolation;

constexpr int variableCount = 8;
// Far above the round-off hundreds of changes leave, far below a constraint plainly broken.
constexpr double tolerance = 1e-4;

// The input read a byte at a time; zeros once it runs out.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool atEnd() const { return position_ >= size_; }
    int byte() { return position_ < size_ ? data_[position_++] : 0; }
    int below(int count) { return byte() % count; }
    // A multiple of 1/16 from -8 to 8 that is not zero.
    double coefficient() {
        int value = static_cast<std::int8_t>(byte());
        return (value == 0 ? 16 : value) / 16.0;
    }
    // A multiple of 1/8 from -4096 to 4096.
    double number() {
        int high = byte();
        int low = byte();
        return static_cast<std::int16_t>((high << 8) | low) / 8.0;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

[[noreturn]] void fail(const std::string& what, const Constraint& constraint) {
    std::fprintf(stderr, "%s: %s\n", what.c_str(), constraint.description().c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader input(data, size);
    std::vector<Variable> variables;
    for (int index = 0; index < variableCount; ++index) {
        variables.emplace_back("v" + std::to_string(index));
    }
    const double priorities[] = {1000, 1000, 999, 750, 250, 1};

    Solver solver;
    std::vector<Constraint> constraints;
    while (!input.atEnd()) {
        int operation = input.below(6);
        if (operation == 0 || constraints.empty()) {
            // Each read in a statement of its own: the order of a call's arguments is the
            // compiler's, and an input must mean the same run in every build.
            Expression lhs;
            int termCount = 1 + input.below(4);
            for (int term = 0; term < termCount; ++term) {
                double coefficient = input.coefficient();
                lhs += coefficient * Expression(variables[input.below(variableCount)]);
            }
            auto relation = static_cast<Relation>(input.below(3) - 1);
            double constant = input.number();
            Strength strength(priorities[input.below(6)]);
            Constraint constraint(lhs, relation, constant, strength);
            if (!solver.addConstraint(constraint)) {
                constraints.push_back(constraint);
            } else if (!constraint.strength().isRequired()) {
                fail("refused a constraint that is not required", constraint);
            }
        } else if (operation == 1) {
            auto victim = constraints.begin() + input.below(static_cast<int>(constraints.size()));
            if (!solver.removeConstraint(*victim)) {
                fail("lost", *victim);
            }
            constraints.erase(victim);
        } else if (operation == 2) {
            const Constraint& constraint = constraints[static_cast<std::size_t>(
                input.below(static_cast<int>(constraints.size())))];
            if (solver.setConstant(constraint, input.number()) &&
                !constraint.strength().isRequired()) {
                fail("refused a new constant for a constraint that is not required", constraint);
            }
        } else if (operation == 3) {
            const Variable& variable = variables[input.below(variableCount)];
            if (!solver.hasEditVariable(variable)) {
                solver.addEditVariable(variable, Strength(priorities[2 + input.below(4)]));
            }
            solver.suggestValue(variable, input.number());
        } else if (operation == 4) {
            solver.removeEditVariable(variables[input.below(variableCount)]);
        } else {
            // The same terms in a range that does not meet the present one's.
            const Constraint& present = constraints[static_cast<std::size_t>(
                input.below(static_cast<int>(constraints.size())))];
            if (present.strength().isRequired()) {
                double gap = 1 + input.below(16);
                Relation relation = present.relation() == Relation::greaterThanOrEqual
                                        ? Relation::lessThanOrEqual
                                        : Relation::greaterThanOrEqual;
                double constant =
                    present.constant() + (relation == Relation::lessThanOrEqual ? -gap : gap);
                Constraint contrary(Expression(present.terms(), 0.0), relation, constant);
                if (!solver.addConstraint(contrary)) {
                    fail("accepted a contradiction of " + present.description(), contrary);
                }
            }
        }
        solver.updateVariables();
        for (const Constraint& constraint : constraints) {
            if (constraint.strength().isRequired() && relativeViolation(constraint) > tolerance) {
                fail("broke", constraint);
            }
        }
    }
    return 0;
}
