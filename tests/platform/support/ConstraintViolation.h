#pragma once

#include "uikit/constraints/solver/Constraint.h"

namespace testsupport {

// How far the variables' current values are from satisfying the constraint (0 when it holds).
double violation(const uikit::layout::Constraint& constraint);

// The violation measured against the size of the numbers summed to check the constraint: its
// constant, each term's value (coefficient times variable) and 1, whichever is largest.
// Round-off grows with those numbers, so a tolerance on this measure means the same for a
// constraint on points as for one on millions of them.
double relativeViolation(const uikit::layout::Constraint& constraint);

}  // namespace testsupport
