#pragma once

#include <vector>

#include "uikit/constraints/solver/Term.h"
#include "uikit/constraints/solver/Variable.h"

namespace uikit::layout {

// A linear expression: a sum of terms plus a constant. Numbers, variables and terms convert
// to expressions implicitly so that layout code reads as arithmetic: `left + width`,
// `2 * width - 8`. Only linear expressions can be written: a variable times a variable
// does not compile.
class Expression {
  public:
    Expression(double constant = 0.0);
    Expression(Variable variable);
    Expression(Term term);
    Expression(std::vector<Term> terms, double constant);

    const std::vector<Term>& terms() const { return terms_; }
    double constant() const { return constant_; }

    Expression& operator+=(const Expression& other);
    Expression& operator-=(const Expression& other);
    Expression& operator*=(double factor);

  private:
    std::vector<Term> terms_;
    double constant_;
};

Expression operator+(Expression lhs, const Expression& rhs);
Expression operator-(Expression lhs, const Expression& rhs);
Expression operator-(Expression expression);
Expression operator*(Expression expression, double factor);
Expression operator*(double factor, Expression expression);
Expression operator/(Expression expression, double divisor);

}  // namespace uikit::layout
