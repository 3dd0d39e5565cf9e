/*
 * Turns `lhs relation rhs` into a normalised constraint whose data all copies share, and prints
 * constraints for console messages. The constructor subtracts rhs from lhs, rejects non-finite
 * numbers, merges repeated variables and keeps the negated constant on the right.
 */
#include "uikit/constraints/solver/Constraint.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace uikit::layout {

namespace {

// Sums the coefficients of each variable, in order of first appearance, and drops the
// variables whose coefficients cancel.
std::vector<Term> combined(const std::vector<Term>& terms) {
    std::vector<Term> result;
    for (const Term& term : terms) {
        auto same = std::find_if(result.begin(), result.end(), [&](const Term& existing) {
            return existing.variable() == term.variable();
        });
        if (same == result.end()) {
            result.push_back(term);
        } else {
            *same = Term(term.variable(), same->coefficient() + term.coefficient());
        }
    }
    // Cancellation is an exact test for 0: terms x, 2y, -x become [x:0, y:2] and then just 2y.
    std::erase_if(result, [](const Term& term) { return term.coefficient() == 0.0; });
    return result;
}

const char* symbolFor(Relation relation) {
    switch (relation) {
        case Relation::lessThanOrEqual:
            return "<=";
        case Relation::equal:
            return "==";
        case Relation::greaterThanOrEqual:
            return ">=";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

}  // namespace

Constraint::Constraint(const Expression& lhs, Relation relation, const Expression& rhs,
                       Strength strength) {
    // For `left == right + 8` the difference is left - right - 8, so the stored constant is 8.
    Expression difference = lhs - rhs;
    for (const Term& term : difference.terms()) {
        if (!std::isfinite(term.coefficient())) {
            throw std::invalid_argument("A layout constraint's coefficient of " +
                                        term.variable().name() + " is not finite");
        }
    }
    if (!std::isfinite(difference.constant())) {
        throw std::invalid_argument("A layout constraint's constant is not finite");
    }
    data_ = std::make_shared<Data>(
        Data{combined(difference.terms()), relation, -difference.constant(), strength});
}

std::string Constraint::description() const {
    std::ostringstream text;
    bool first = true;
    for (const Term& term : data_->terms) {
        double coefficient = term.coefficient();
        if (first) {
            text << (coefficient < 0.0 ? "-" : "");
        } else {
            text << (coefficient < 0.0 ? " - " : " + ");
        }
        // Unit coefficients print bare: -1 * left shows as "-left", and 2 * width as "2 * width".
        if (std::fabs(coefficient) != 1.0) {
            text << std::fabs(coefficient) << " * ";
        }
        text << term.variable().name();
        first = false;
    }
    // With no terms left, the left side prints as 0, as in "0 == 8".
    if (first) {
        text << "0";
    }
    text << " " << symbolFor(data_->relation) << " " << data_->constant;
    if (!data_->strength.isRequired()) {
        text << " @" << data_->strength.priority();
    }
    return text.str();
}

}  // namespace uikit::layout
