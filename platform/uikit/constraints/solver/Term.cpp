/*
 * Builds a term from a variable and its coefficient, which defaults to 1.
 */
#include "uikit/constraints/solver/Term.h"

#include <utility>

namespace uikit::layout {

Term::Term(Variable variable, double coefficient)
    : variable_(std::move(variable)), coefficient_(coefficient) {}

}  // namespace uikit::layout
