#pragma once

#include <vector>

#include "uikit/constraints/solver/Row.h"
#include "uikit/constraints/solver/Symbol.h"
#include "uikit/constraints/solver/Tableau.h"

namespace uikit::layout {

// What the solver minimises: the error symbols of non-required constraints, one row per
// priority in use, compared lexicographically from the highest priority down. A coefficient
// is therefore a vector, and a change that helps a higher priority beats any change to lower
// ones however many constraints those hold. This is exact where weighted sums (one large factor
// per priority) would let enough weak constraints outweigh a strong one, and the number of
// priorities a layout uses is small, so the extra rows cost little.
class Objective {
  public:
    Objective() = default;
    // A single-level objective: minimise `row`. Used to drive an artificial variable to zero.
    explicit Objective(Row row);

    // Adds one unit of the (non-basic) error symbol at the priority.
    void addError(double priority, Symbol error);
    // Takes one unit of the error symbol away again; `basicRow` is its row when it is basic.
    void removeError(double priority, Symbol error, const Row* basicRow);

    // The value of the most significant level (0 when there is none).
    double constant() const;

    void substitute(Symbol symbol, const Row& row);
    void remove(Symbol symbol);

    // The pivotable symbol with the lowest id whose coefficient is lexicographically negative,
    // other than those in `passed`, or an invalid symbol when there is none. Lowest id first
    // (Bland's rule) keeps the simplex from cycling. A symbol's coefficients are made of its
    // coefficients in the tableau's rows (and the weight 1 of an error), so one that
    // Row::negligible() finds small beside the largest of those counts as zero and leaves the
    // sign to the levels below. A pivot divides the entering symbol's coefficients and column
    // by the same element to make those of the leaving symbol, so a coefficient and its image
    // after the pivot count about alike; judged against a whole level they could differ, and
    // the simplex would go back and forth between the two.
    Symbol enteringSymbol(const Tableau& tableau, const std::vector<Symbol>& passed);
    // Whether the coefficient vector of `lhs` divided by `lhsDivisor` is lexicographically less
    // than that of `rhs` divided by `rhsDivisor`: the ratio test of the dual simplex. Ratios
    // that differ negligibly at a level are equal there.
    bool ratioLess(Symbol lhs, double lhsDivisor, Symbol rhs, double rhsDivisor) const;

  private:
    struct Level {
        double priority;
        int errors;
        Row row;
    };

    std::vector<Level>::iterator levelFor(double priority);
    bool isNegative(Symbol symbol, const Tableau& tableau) const;
    void touch(const Row& row);

    // By descending priority.
    std::vector<Level> levels_;
    // Symbols whose coefficients changed since enteringSymbol() last found them non-negative.
    // A coefficient that was negligible then is taken to be so still: its column has to change
    // by orders of magnitude, in pivots that leave its objective coefficients alone, for it to
    // count now, and re-examining every such symbol at each step would cost more than the
    // rest of the optimisation.
    std::vector<Symbol> candidates_;
};

}  // namespace uikit::layout
