/*
 * Implements the arithmetic that builds linear expressions, by appending terms and scaling
 * coefficients and the constant.
 */
#include "uikit/constraints/solver/Expression.h"

#include <utility>

namespace uikit::layout {

Expression::Expression(double constant) : constant_(constant) {}

Expression::Expression(Variable variable) : terms_{Term(std::move(variable))}, constant_(0.0) {}

Expression::Expression(Term term) : terms_{std::move(term)}, constant_(0.0) {}

Expression::Expression(std::vector<Term> terms, double constant)
    : terms_(std::move(terms)), constant_(constant) {}

Expression& Expression::operator+=(const Expression& other) {
    // Terms are appended without combining, so x + x holds two terms of x; the Constraint
    // constructor merges them later.
    terms_.insert(terms_.end(), other.terms_.begin(), other.terms_.end());
    constant_ += other.constant_;
    return *this;
}

Expression& Expression::operator-=(const Expression& other) {
    // Subtraction adds the negation, which multiplies every coefficient and the constant by -1.
    return *this += -other;
}

Expression& Expression::operator*=(double factor) {
    for (Term& term : terms_) {
        term = Term(term.variable(), term.coefficient() * factor);
    }
    constant_ *= factor;
    return *this;
}

Expression operator+(Expression lhs, const Expression& rhs) {
    return lhs += rhs;
}

Expression operator-(Expression lhs, const Expression& rhs) {
    return lhs -= rhs;
}

Expression operator-(Expression expression) {
    return expression *= -1.0;
}

Expression operator*(Expression expression, double factor) {
    return expression *= factor;
}

Expression operator*(double factor, Expression expression) {
    return expression *= factor;
}

Expression operator/(Expression expression, double divisor) {
    // Division multiplies by the reciprocal; a divisor of 0 makes the numbers non-finite, which
    // the Constraint constructor rejects with std::invalid_argument.
    return expression *= 1.0 / divisor;
}

}  // namespace uikit::layout
