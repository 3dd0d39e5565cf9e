#pragma once

#include <string>
#include <vector>

#include "uikit/constraints/solver/Constraint.h"

namespace uikit::layout {

// Why the solver refused a required constraint (or a new constant for one): it cannot hold
// together with the required constraints already in the solver. The solver is left as it was.
class Conflict {
  public:
    Conflict(Constraint constraint, std::vector<Constraint> conflictingConstraints);

    // The constraint that was refused.
    const Constraint& constraint() const { return constraint_; }
    // The required constraints in the solver that contradict it, in the order they were added.
    const std::vector<Constraint>& conflictingConstraints() const {
        return conflictingConstraints_;
    }

    // "Unable to simultaneously satisfy constraints." followed by the constraints involved,
    // the refused one last.
    std::string description() const;

  private:
    Constraint constraint_;
    std::vector<Constraint> conflictingConstraints_;
};

}  // namespace uikit::layout
