#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "uikit/constraints/solver/Conflict.h"
#include "uikit/constraints/solver/Constraint.h"
#include "uikit/constraints/solver/Objective.h"
#include "uikit/constraints/solver/Row.h"
#include "uikit/constraints/solver/Strength.h"
#include "uikit/constraints/solver/Symbol.h"
#include "uikit/constraints/solver/Tableau.h"
#include "uikit/constraints/solver/Variable.h"

namespace uikit::layout {

// An incremental Cassowary solver (Badros, Borning and Stuckey): a simplex tableau over
// unrestricted variables and restricted slack, error and dummy symbols, kept optimal as
// constraints come and go. Every change is incremental: adding or removing a constraint
// touches only the rows that mention it, and a new constant or suggested value shifts the
// rows of the constraint's marker symbol and is repaired by the dual simplex.
//
// Results are deterministic: of pivots that do about as well the one with the largest element
// is taken, every other choice between symbols goes to the lowest symbol number, and symbols
// are numbered in the order the solver meets them. Should the dual simplex ever fail to settle
// a new constant, the tableau is built again from the constraints in the order they were added.
class Solver {
  public:
    Solver() = default;
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // Adds the constraint, or returns why it cannot be added: a required constraint that
    // contradicts the required constraints present is refused and the solver stays as it was.
    // Constraints that are not required are always added. Adding a constraint that is
    // already present changes nothing.
    [[nodiscard]] std::optional<Conflict> addConstraint(const Constraint& constraint);
    // False when the constraint is not in the solver.
    bool removeConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const;

    // Gives the constraint a new constant (see Constraint::constant()). For a constraint in the
    // solver this is incremental and much cheaper than removing and adding it again; when a
    // required constraint cannot take the new constant, the constant and the solver stay as
    // they were and the conflict is returned. Throws std::invalid_argument for a constant that
    // is not finite.
    [[nodiscard]] std::optional<Conflict> setConstant(const Constraint& constraint,
                                                      double constant);

    // Makes the variable an edit variable: held at its current value, at the strength, until
    // suggestValue() asks for another. False when it is one already or the strength is
    // required (a suggestion could then be impossible).
    bool addEditVariable(const Variable& variable, Strength strength);
    bool removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const;
    // False when the variable is not an edit variable. Throws std::invalid_argument for a
    // value that is not finite.
    bool suggestValue(const Variable& variable, double value);

    // Writes the solution into the variables of the constraints in the solver.
    void updateVariables();

  private:
    // What the solver keeps of a constraint: the marker symbol that identifies its row (its
    // slack, dummy or positive error), the other error symbol of a non-required one, and the
    // marker's coefficient in the constraint's original row, which converts a change of
    // constant into a shift of the marker.
    struct Record {
        Symbol marker;
        Symbol other;
        double markerCoefficient = 0.0;
        double constant = 0.0;
        std::uint64_t order = 0;
    };

    struct VariableRecord {
        Variable variable;
        Symbol symbol;
        int uses;
    };

    std::optional<Conflict> add(const Constraint& constraint, std::uint64_t order);
    std::optional<Conflict> setConstantAfresh(const Constraint& constraint, double constant);
    // Builds the tableau again from the constraints themselves, in the order they were added
    // and `last` after them; returns why `last` could not be added again, if it could not.
    std::optional<Conflict> rebuild(const Constraint& last);
    Row createRow(const Constraint& constraint, Record& record);
    Symbol chooseSubject(const Row& row, const Record& record) const;
    bool addWithArtificialVariable(const Row& row, double constant,
                                   std::vector<Symbol>& certificate);
    void forget(const Constraint& constraint, const Record& record);
    void discard(Symbol symbol);

    Symbol retainVariable(const Variable& variable);
    void releaseVariable(const Variable& variable);

    void substitute(Symbol symbol, const Row& row);
    void pivot(Symbol entering, Symbol leaving);
    void optimize(Objective& objective);
    Symbol leavingSymbol(Symbol entering) const;
    Symbol markerLeavingSymbol(Symbol marker) const;
    // What the dual simplex made of the rows in infeasible_: the row it cannot repair, if any,
    // or that it gave up.
    struct Repair {
        Symbol broken;
        bool gaveUp = false;
    };
    Repair dualOptimize();
    Symbol dualEnteringSymbol(const Row& row) const;
    // Moves the constraint's marker as a change of its constant by `shift / coefficient` does;
    // returns the row of a dummy symbol that the move makes non-zero, if any.
    Symbol shiftMarker(Symbol marker, double shift);

    // The constraints in the solver that are wanted, with their order numbers, in the order
    // they were added.
    std::vector<std::pair<std::uint64_t, Constraint>> inOrderAdded(
        const std::function<bool(const Constraint&, const Record&)>& wanted) const;
    std::size_t pivotBudget() const;

    // The required constraints in the solver (other than `except`) whose markers are among
    // the symbols, in the order they were added.
    std::vector<Constraint> requiredOwners(const std::vector<Symbol>& symbols,
                                           const Constraint& except) const;

    Tableau tableau_;
    Objective objective_;
    // While a constraint is added through an artificial variable: the artificial objective.
    std::optional<Objective> artificial_;
    std::vector<Symbol> infeasible_;
    std::unordered_map<Constraint, Record> constraints_;
    std::uint64_t nextOrder_ = 0;
    std::vector<VariableRecord> variables_;
    std::unordered_map<Variable, std::size_t> variableIndex_;
    std::unordered_map<Variable, Constraint> edits_;
};

}  // namespace uikit::layout
