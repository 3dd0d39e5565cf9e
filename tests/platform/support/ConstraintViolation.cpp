/*
 * Sums each term's coefficient times its variable's current value and measures how far that sum
 * misses the constant. For an inequality only the breaking side counts; for equality the absolute
 * gap counts. relativeViolation divides that by the largest magnitude involved.
 */
#include "platform/support/ConstraintViolation.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

using uikit::layout::Constraint;
using uikit::layout::Relation;
using uikit::layout::Term;

double violation(const Constraint& constraint) {
    double value = 0.0;
    for (const Term& term : constraint.terms()) {
        value += term.coefficient() * term.variable().value();
    }
    // For example terms summing to 10 against constant 8 give 2 for ≤, 0 for ≥ and 2 for =.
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

double relativeViolation(const Constraint& constraint) {
    // The floor of 1 keeps tiny numbers from magnifying the measure: constant 1e6 with violation 1
    // gives 1e-6, constant 0.001 with violation 0.01 gives 0.01.
    double scale = std::max(1.0, std::fabs(constraint.constant()));
    for (const Term& term : constraint.terms()) {
        scale = std::max(scale, std::fabs(term.coefficient() * term.variable().value()));
    }
    return violation(constraint) / scale;
}

}  // namespace testsupport
