#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uikit/constraints/solver/Expression.h"
#include "uikit/constraints/solver/Strength.h"
#include "uikit/constraints/solver/Term.h"

namespace uikit::layout {

enum class Relation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

// A linear relation the solver keeps: `terms relation constant` at a strength. It is built
// from two expressions, `lhs relation rhs`, and normalised so that the variables stay on the
// left and the numbers on the right; each variable appears once. So for
// `view.left == other.right + 8` the constant is 8, as it is for the platform's constraint.
// Copies share one identity: the solver knows a constraint by it, and Solver::setConstant()
// changes the constant that all copies see.
class Constraint {
  public:
    // Throws std::invalid_argument when a coefficient or constant is not finite.
    Constraint(const Expression& lhs, Relation relation, const Expression& rhs,
               Strength strength = Strength::required);

    const std::vector<Term>& terms() const { return data_->terms; }
    Relation relation() const { return data_->relation; }
    double constant() const { return data_->constant; }
    Strength strength() const { return data_->strength; }

    // The relation as text, for console messages: "left - right == 8", with " @750" after it
    // when the constraint is not required.
    std::string description() const;

    bool operator==(const Constraint& other) const { return data_ == other.data_; }
    std::size_t hash() const { return std::hash<const void*>()(data_.get()); }

  private:
    friend class Solver;

    struct Data {
        std::vector<Term> terms;
        Relation relation;
        double constant;
        Strength strength;
    };

    void setConstant(double constant) const { data_->constant = constant; }

    std::shared_ptr<Data> data_;
};

}  // namespace uikit::layout

template <>
struct std::hash<uikit::layout::Constraint> {
    std::size_t operator()(const uikit::layout::Constraint& constraint) const {
        return constraint.hash();
    }
};
