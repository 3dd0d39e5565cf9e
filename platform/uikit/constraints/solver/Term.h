#pragma once

#include "uikit/constraints/solver/Variable.h"

namespace uikit::layout {

// A variable times a coefficient, one part of a linear expression.
class Term {
  public:
    Term(Variable variable, double coefficient = 1.0);

    const Variable& variable() const { return variable_; }
    double coefficient() const { return coefficient_; }

  private:
    Variable variable_;
    double coefficient_;
};

}  // namespace uikit::layout
