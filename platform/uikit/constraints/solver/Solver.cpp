#include "uikit/constraints/solver/Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace uikit::layout {

namespace {

// A dual pivot element at least this fraction of its row's largest coefficient.
constexpr double fairElement = 1.0e-3;

void requireFinite(double value, const char* what) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument(std::string(what) + " is not finite");
    }
}

// The symbol of the row that is `wanted` and has the largest coefficient, if that is not
// negligible beside `scale`, or an invalid symbol; ties go to the lowest symbol. Solving a row
// for its largest coefficient divides it by the most, which keeps the row's numbers small.
template <typename Predicate>
Symbol largestSymbol(const Row& row, double scale, Predicate wanted) {
    Symbol found;
    double largest = 0.0;
    for (const Row::Cell& cell : row.cells()) {
        double size = std::fabs(cell.coefficient);
        if (wanted(cell.symbol) && size > largest && !Row::negligible(cell.coefficient, scale)) {
            found = cell.symbol;
            largest = size;
        }
    }
    return found;
}

}  // namespace

std::optional<Conflict> Solver::addConstraint(const Constraint& constraint) {
    if (constraints_.contains(constraint)) {
        return std::nullopt;
    }
    return add(constraint, nextOrder_++);
}

std::optional<Conflict> Solver::add(const Constraint& constraint, std::uint64_t order) {
    Record record;
    record.order = order;
    Row row = createRow(constraint, record);
    Symbol subject = chooseSubject(row, record);
    if (!subject.isValid() &&
        std::all_of(row.cells().begin(), row.cells().end(),
                    [](const Row::Cell& cell) { return cell.symbol.isDummy(); })) {
        // Only markers of required equations are left: the constraint follows from them when
        // the constant is zero, and contradicts them otherwise.
        if (!Row::nearZero(row.constant())) {
            std::vector<Symbol> certificate;
            for (const Row::Cell& cell : row.cells()) {
                certificate.push_back(cell.symbol);
            }
            forget(constraint, record);
            return Conflict(constraint, requiredOwners(certificate, constraint));
        }
        subject = record.marker;
    }
    if (subject.isValid()) {
        row.solveFor(subject);
        substitute(subject, row);
        tableau_.addRow(subject, std::move(row));
    } else {
        std::vector<Symbol> certificate;
        if (!addWithArtificialVariable(row, constraint.constant(), certificate)) {
            forget(constraint, record);
            optimize(objective_);
            return Conflict(constraint, requiredOwners(certificate, constraint));
        }
    }
    constraints_.emplace(constraint, record);
    optimize(objective_);
    return std::nullopt;
}

bool Solver::removeConstraint(const Constraint& constraint) {
    auto found = constraints_.find(constraint);
    if (found == constraints_.end()) {
        return false;
    }
    Record record = found->second;
    constraints_.erase(found);
    double priority = constraint.strength().priority();
    for (Symbol error : {record.marker, record.other}) {
        if (error.kind == SymbolKind::error) {
            objective_.removeError(priority, error,
                                   tableau_.isBasic(error) ? &tableau_.row(error) : nullptr);
        }
    }
    // Once the marker is basic, its row is the constraint's own and can be dropped.
    if (!tableau_.isBasic(record.marker)) {
        Symbol leaving = markerLeavingSymbol(record.marker);
        if (leaving.isValid()) {
            pivot(record.marker, leaving);
        }
    }
    forget(constraint, record);
    optimize(objective_);
    return true;
}

bool Solver::hasConstraint(const Constraint& constraint) const {
    return constraints_.contains(constraint);
}

std::optional<Conflict> Solver::setConstant(const Constraint& constraint, double constant) {
    requireFinite(constant, "A layout constraint's constant");
    auto found = constraints_.find(constraint);
    if (found == constraints_.end()) {
        constraint.setConstant(constant);
        return std::nullopt;
    }
    Record& record = found->second;
    if (constant == record.constant) {
        return std::nullopt;
    }
    double shift = (constant - record.constant) / record.markerCoefficient;
    infeasible_.clear();
    Repair repair{shiftMarker(record.marker, shift)};
    if (!repair.broken.isValid()) {
        repair = dualOptimize();
    }
    if (repair.gaveUp) {
        return setConstantAfresh(constraint, constant);
    }
    if (repair.broken.isValid()) {
        std::vector<Symbol> certificate{repair.broken};
        for (const Row::Cell& cell : tableau_.row(repair.broken).cells()) {
            certificate.push_back(cell.symbol);
        }
        // The old constant held, so shifting back leaves a basis the dual simplex can repair.
        shiftMarker(record.marker, -shift);
        infeasible_.clear();
        for (Symbol basic : tableau_.basicSymbols()) {
            if (basic.isPivotable() && tableau_.row(basic).constant() < -Row::epsilon) {
                infeasible_.push_back(basic);
            }
        }
        if (dualOptimize().gaveUp) {
            static_cast<void>(rebuild(constraint));
        } else {
            optimize(objective_);
        }
        return Conflict(constraint, requiredOwners(certificate, constraint));
    }
    // The dual simplex may have taken a larger pivot element over a lower ratio.
    optimize(objective_);
    record.constant = constant;
    constraint.setConstant(constant);
    return std::nullopt;
}

// The dual simplex could not settle the new constant: the tableau is built again from the
// constraints, with this one last so that a conflict is its own.
std::optional<Conflict> Solver::setConstantAfresh(const Constraint& constraint, double constant) {
    std::uint64_t order = constraints_.at(constraint).order;
    double old = constraint.constant();
    constraint.setConstant(constant);
    std::optional<Conflict> conflict = rebuild(constraint);
    if (conflict) {
        constraint.setConstant(old);
        static_cast<void>(add(constraint, order));
    }
    return conflict;
}

std::optional<Conflict> Solver::rebuild(const Constraint& last) {
    std::uint64_t lastOrder = constraints_.at(last).order;
    std::vector<std::pair<std::uint64_t, Constraint>> others = inOrderAdded(
        [&](const Constraint& constraint, const Record&) { return !(constraint == last); });
    tableau_ = Tableau();
    objective_ = Objective();
    infeasible_.clear();
    constraints_.clear();
    variables_.clear();
    variableIndex_.clear();
    for (const auto& [order, constraint] : others) {
        // They held together in the old tableau.
        static_cast<void>(add(constraint, order));
    }
    return add(last, lastOrder);
}

bool Solver::addEditVariable(const Variable& variable, Strength strength) {
    if (strength.isRequired() || edits_.contains(variable)) {
        return false;
    }
    Constraint constraint(variable, Relation::equal, variable.value(), strength);
    // A constraint that is not required is never refused.
    static_cast<void>(addConstraint(constraint));
    edits_.emplace(variable, constraint);
    return true;
}

bool Solver::removeEditVariable(const Variable& variable) {
    auto found = edits_.find(variable);
    if (found == edits_.end()) {
        return false;
    }
    removeConstraint(found->second);
    edits_.erase(found);
    return true;
}

bool Solver::hasEditVariable(const Variable& variable) const {
    return edits_.contains(variable);
}

bool Solver::suggestValue(const Variable& variable, double value) {
    requireFinite(value, "A suggested value");
    auto found = edits_.find(variable);
    if (found == edits_.end()) {
        return false;
    }
    // An edit constraint is not required, so any value can be taken.
    static_cast<void>(setConstant(found->second, value));
    return true;
}

void Solver::updateVariables() {
    for (const VariableRecord& record : variables_) {
        record.variable.setValue(
            tableau_.isBasic(record.symbol) ? tableau_.row(record.symbol).constant() : 0.0);
    }
}

// The constraint's row, `terms - constant + markers = 0`, with basic variables replaced by
// their rows. A slack makes an inequality an equation; a non-required constraint gets error
// symbols, counted in the objective at its priority; a required equation gets a dummy marker.
Row Solver::createRow(const Constraint& constraint, Record& record) {
    Row row(-constraint.constant());
    for (const Term& term : constraint.terms()) {
        Symbol symbol = retainVariable(term.variable());
        if (tableau_.isBasic(symbol)) {
            row.insert(tableau_.row(symbol), term.coefficient());
        } else {
            row.insert(symbol, term.coefficient());
        }
    }
    record.constant = constraint.constant();
    double priority = constraint.strength().priority();
    bool required = constraint.strength().isRequired();
    if (constraint.relation() == Relation::equal) {
        if (required) {
            record.marker = tableau_.newSymbol(SymbolKind::dummy);
            record.markerCoefficient = 1.0;
            row.insert(record.marker, 1.0);
        } else {
            // terms - constant = plus - minus
            record.marker = tableau_.newSymbol(SymbolKind::error);
            record.other = tableau_.newSymbol(SymbolKind::error);
            record.markerCoefficient = -1.0;
            row.insert(record.marker, -1.0);
            row.insert(record.other, 1.0);
            objective_.addError(priority, record.marker);
            objective_.addError(priority, record.other);
        }
    } else {
        // terms - constant + slack = 0 for <=, terms - constant - slack = 0 for >=; the error
        // of a non-required inequality takes up what the slack cannot.
        double coefficient = constraint.relation() == Relation::lessThanOrEqual ? 1.0 : -1.0;
        record.marker = tableau_.newSymbol(SymbolKind::slack);
        record.markerCoefficient = coefficient;
        row.insert(record.marker, coefficient);
        if (!required) {
            record.other = tableau_.newSymbol(SymbolKind::error);
            row.insert(record.other, -coefficient);
            objective_.addError(priority, record.other);
        }
    }
    if (row.constant() < 0.0) {
        row.reverseSign();
    }
    return row;
}

// A variable if there is one: variables are unrestricted, so any value keeps the tableau
// feasible, and restricted rows never come to mention them. Otherwise a slack or error marker
// with a negative coefficient, which the row's non-negative constant keeps non-negative. The
// row is solved for the subject, so a variable whose coefficient is round-off does not qualify.
Symbol Solver::chooseSubject(const Row& row, const Record& record) const {
    Symbol variable = largestSymbol(row, row.largestCoefficient(),
                                    [](Symbol symbol) { return symbol.isExternal(); });
    if (variable.isValid()) {
        return variable;
    }
    for (Symbol marker : {record.marker, record.other}) {
        if (marker.isPivotable() && row.coefficientFor(marker) < 0.0) {
            return marker;
        }
    }
    return Symbol();
}

// Phase one of the simplex for a row without a ready subject: an artificial slack is set
// equal to the row and minimised. The constraint can hold exactly when it reaches zero. Its
// least value is how far the constraint is from what the others allow, in the constraint's
// own units; so it counts as zero when negligible beside the constraint's constant (the
// row's start grows with the values the variables have now, which say nothing of that), or
// when it is only the round-off of the numbers it was computed from. If it cannot reach
// zero, the artificial row is dropped; the other rows then still describe exactly the
// constraints before, and the artificial row's symbols name the markers of the required
// constraints that stand in the way.
bool Solver::addWithArtificialVariable(const Row& row, double constant,
                                       std::vector<Symbol>& certificate) {
    Symbol artificial = tableau_.newSymbol(SymbolKind::slack);
    tableau_.addRow(artificial, row);
    artificial_.emplace(row);
    optimize(*artificial_);
    double least = artificial_->constant();
    bool success =
        Row::negligible(least, std::fabs(constant)) || Row::cancels(least, row.constant());
    artificial_.reset();
    if (tableau_.isBasic(artificial)) {
        Row artificialRow = tableau_.takeRow(artificial);
        if (!success) {
            for (const Row::Cell& cell : artificialRow.cells()) {
                certificate.push_back(cell.symbol);
            }
            discard(artificial);
            return false;
        }
        // A row of dummies alone takes a dummy, which keeps the rows of basic dummies free of
        // any other symbol. A row of round-off alone is zero already and is dropped.
        double scale = artificialRow.largestCoefficient();
        Symbol entering =
            largestSymbol(artificialRow, scale, [](Symbol symbol) { return symbol.isPivotable(); });
        if (!entering.isValid()) {
            entering = largestSymbol(artificialRow, scale, [](Symbol) { return true; });
        }
        if (entering.isValid()) {
            artificialRow.solveFor(artificial, entering);
            substitute(entering, artificialRow);
            tableau_.addRow(entering, std::move(artificialRow));
        }
    }
    discard(artificial);
    return true;
}

void Solver::forget(const Constraint& constraint, const Record& record) {
    discard(record.marker);
    if (record.other.isValid()) {
        discard(record.other);
    }
    for (const Term& term : constraint.terms()) {
        releaseVariable(term.variable());
    }
}

void Solver::discard(Symbol symbol) {
    tableau_.discard(symbol);
    objective_.remove(symbol);
}

Symbol Solver::retainVariable(const Variable& variable) {
    auto [found, inserted] = variableIndex_.try_emplace(variable, variables_.size());
    if (inserted) {
        variables_.push_back(VariableRecord{variable, tableau_.newSymbol(SymbolKind::external), 0});
    }
    VariableRecord& record = variables_[found->second];
    ++record.uses;
    return record.symbol;
}

// A variable that no constraint mentions any more has dropped out of every row; it leaves the
// solver and keeps its last value.
void Solver::releaseVariable(const Variable& variable) {
    auto found = variableIndex_.find(variable);
    std::size_t index = found->second;
    if (--variables_[index].uses > 0) {
        return;
    }
    discard(variables_[index].symbol);
    variableIndex_.erase(found);
    if (index + 1 != variables_.size()) {
        variables_[index] = std::move(variables_.back());
        variableIndex_[variables_[index].variable] = index;
    }
    variables_.pop_back();
}

void Solver::substitute(Symbol symbol, const Row& row) {
    tableau_.substitute(symbol, row, infeasible_);
    objective_.substitute(symbol, row);
    if (artificial_) {
        artificial_->substitute(symbol, row);
    }
}

void Solver::pivot(Symbol entering, Symbol leaving) {
    Row row = tableau_.takeRow(leaving);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    tableau_.addRow(entering, std::move(row));
}

// The primal simplex. Its pivots keep every row feasible, so rows flagged as infeasible on the
// way are only round-off and are dropped.
void Solver::optimize(Objective& objective) {
    // The objective sums non-negative errors, so some row limits every symbol whose entering
    // really lowers it. A candidate that no row limits owes its negative coefficient to
    // round-off; it is passed over until the next pivot changes the tableau.
    std::vector<Symbol> unlimited;
    // Bland's rule cannot cycle in exact arithmetic, but a tableau whose numbers round-off has
    // grown into can lead it round a loop of pivots. Past the budget, the basis (which every
    // pivot kept feasible) is as good as the simplex will make it.
    std::size_t budget = pivotBudget();
    for (std::size_t step = 0; step < budget; ++step) {
        Symbol entering = objective.enteringSymbol(tableau_, unlimited);
        if (!entering.isValid()) {
            break;
        }
        Symbol leaving = leavingSymbol(entering);
        if (!leaving.isValid()) {
            unlimited.push_back(entering);
            continue;
        }
        pivot(entering, leaving);
        unlimited.clear();
    }
    infeasible_.clear();
}

// The restricted row that limits the entering symbol first. An element counts only where it is
// not negligible beside its own row: noise left in a row by the arithmetic that made it grows
// with that row's numbers. (Beside its column it could be a true element that one huge entry
// elsewhere dwarfs, and passing its row over would leave that row negative.) Of rows that
// limit the symbol equally soon, the one with the largest element leaves, which divides the
// rows by the most and keeps them small; then the lowest symbol.
Symbol Solver::leavingSymbol(Symbol entering) const {
    Symbol leaving;
    double lowest = std::numeric_limits<double>::infinity();
    double largestElement = 0.0;
    for (Symbol basic : tableau_.column(entering)) {
        if (basic.isExternal()) {
            continue;
        }
        const Row& row = tableau_.row(basic);
        double element = -row.coefficientFor(entering);
        // Negligible beside any row.
        if (element <= 0.0 || Row::negligible(element, 0.0)) {
            continue;
        }
        double ratio = row.constant() / element;
        // Ratios are equal only to within their own round-off: constants are large where the
        // variables are, and a row whose ratio is lower by a part in 1e8 still goes negative.
        bool tie = leaving.isValid() &&
                   Row::cancels(ratio - lowest, std::max(std::fabs(ratio), std::fabs(lowest)));
        // The row's scale is read last, as reading it walks the row.
        if ((tie ? element > largestElement : ratio < lowest) &&
            !Row::negligible(element, row.largestCoefficient())) {
            lowest = ratio;
            leaving = basic;
            largestElement = element;
        }
    }
    return leaving;
}

// The row through which a constraint's marker enters the basis when the constraint goes. A
// dummy's row keeps rows of basic dummies free of other symbols; among restricted rows the
// ratio tests keep the tableau feasible; a variable's row is the last resort. Rows where the
// marker's coefficient is negligible do not really mention it; without any other, the marker
// is simply dropped from the rows.
Symbol Solver::markerLeavingSymbol(Symbol marker) const {
    Symbol dummy;
    Symbol shrinking;
    Symbol growing;
    Symbol external;
    double lowestShrinking = std::numeric_limits<double>::infinity();
    double lowestGrowing = std::numeric_limits<double>::infinity();
    double scale = tableau_.columnScale(marker);
    for (Symbol basic : tableau_.column(marker)) {
        const Row& row = tableau_.row(basic);
        double coefficient = row.coefficientFor(marker);
        if (Row::negligible(coefficient, scale)) {
            continue;
        }
        if (basic.isDummy()) {
            if (!dummy.isValid()) {
                dummy = basic;
            }
        } else if (basic.isExternal()) {
            if (!external.isValid()) {
                external = basic;
            }
        } else if (coefficient < 0.0) {
            double ratio = -row.constant() / coefficient;
            if (ratio < lowestShrinking) {
                lowestShrinking = ratio;
                shrinking = basic;
            }
        } else {
            double ratio = row.constant() / coefficient;
            if (ratio < lowestGrowing) {
                lowestGrowing = ratio;
                growing = basic;
            }
        }
    }
    for (Symbol candidate : {dummy, shrinking, growing}) {
        if (candidate.isValid()) {
            return candidate;
        }
    }
    return external;
}

// The dual simplex, after constants changed: each restricted row with a negative constant
// leaves the basis, lowest symbol first, for the symbol that keeps the objective optimal.
// Round-off, and the preference for large pivot elements, can lead it round a loop of pivots;
// past its budget it gives up, and the caller builds the tableau again.
Solver::Repair Solver::dualOptimize() {
    std::size_t budget = pivotBudget();
    for (std::size_t step = 0; !infeasible_.empty(); ++step) {
        Symbol leaving = *std::min_element(infeasible_.begin(), infeasible_.end());
        // A row can be flagged again by every pivot that leaves it negative.
        std::erase(infeasible_, leaving);
        if (!tableau_.isBasic(leaving) || tableau_.row(leaving).constant() >= -Row::epsilon) {
            continue;
        }
        if (step >= budget) {
            infeasible_.clear();
            return Repair{Symbol(), true};
        }
        Symbol entering = dualEnteringSymbol(tableau_.row(leaving));
        if (!entering.isValid()) {
            // Nothing can raise the row to zero: the required constraints contradict.
            return Repair{leaving};
        }
        pivot(entering, leaving);
    }
    return Repair{};
}

// The symbol that raises the row to zero and keeps the objective optimal: the lowest ratio of
// objective coefficient to element, and of equal ratios the largest element. Pivot elements
// negligible beside the row's largest coefficient are round-off, not a way to raise the row.
// Small ones are real but divide the rows by little more than noise, so they are taken only
// when no element of a fair size can raise the row; passing over a lower ratio for a larger
// element may leave the objective short of optimal, which the primal simplex then settles.
Symbol Solver::dualEnteringSymbol(const Row& row) const {
    double scale = row.largestCoefficient();
    for (double floor : {fairElement * scale, 0.0}) {
        Symbol entering;
        double divisor = 0.0;
        for (const Row::Cell& cell : row.cells()) {
            if (cell.coefficient <= floor || Row::negligible(cell.coefficient, scale) ||
                !cell.symbol.isPivotable()) {
                continue;
            }
            if (!entering.isValid() ||
                objective_.ratioLess(cell.symbol, cell.coefficient, entering, divisor) ||
                (cell.coefficient > divisor &&
                 !objective_.ratioLess(entering, divisor, cell.symbol, cell.coefficient))) {
                entering = cell.symbol;
                divisor = cell.coefficient;
            }
        }
        if (entering.isValid()) {
            return entering;
        }
    }
    return Symbol();
}

// A new constant c' for a constraint whose marker m has coefficient a in the constraint's
// original row is the old row with m replaced by m - (c' - c) / a. Every row is a combination
// of original rows, and m is in only one of them, so each row that mentions m moves by its
// coefficient of m times the shift, and m's own row (if it is basic) by the shift itself. The
// rows of basic dummies hold only dummies: any other symbol there is round-off, and a dummy's
// row is not moved (and broken) by it.
Symbol Solver::shiftMarker(Symbol marker, double shift) {
    Symbol broken;
    auto move = [&](Symbol basic, double delta) {
        tableau_.addToConstant(basic, delta);
        double constant = tableau_.row(basic).constant();
        if (basic.isDummy() && !Row::nearZero(constant)) {
            broken = basic;
        } else if (basic.isPivotable() && constant < -Row::epsilon) {
            infeasible_.push_back(basic);
        }
    };
    if (tableau_.isBasic(marker)) {
        move(marker, shift);
    } else {
        for (Symbol basic : tableau_.column(marker)) {
            const Row& row = tableau_.row(basic);
            double coefficient = row.coefficientFor(marker);
            if (basic.isDummy() && !marker.isDummy() &&
                Row::negligible(coefficient, row.largestCoefficient())) {
                continue;
            }
            move(basic, -coefficient * shift);
        }
    }
    return broken;
}

std::vector<Constraint> Solver::requiredOwners(const std::vector<Symbol>& symbols,
                                               const Constraint& except) const {
    std::vector<std::uint32_t> ids;
    for (Symbol symbol : symbols) {
        ids.push_back(symbol.id);
    }
    std::sort(ids.begin(), ids.end());
    auto mentioned = [&](Symbol marker) {
        return marker.isValid() && std::binary_search(ids.begin(), ids.end(), marker.id);
    };
    std::vector<Constraint> result;
    for (const auto& owner : inOrderAdded([&](const Constraint&constraint, const Record&record) {
             return constraint.strength().isRequired() && !(constraint == except) &&
                    (mentioned(record.marker) || mentioned(record.other));
         })) {
        result.push_back(owner.second);
    }
    return result;
}

std::vector<std::pair<std::uint64_t, Constraint>> Solver::inOrderAdded(
    const std::function<bool(const Constraint&, const Record&)>& wanted) const {
    std::vector<std::pair<std::uint64_t, Constraint>> found;
    for (const auto& [constraint, record] : constraints_) {
        if (wanted(constraint, record)) {
            found.emplace_back(record.order, constraint);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto& lhs, const auto& rhs) { return lhs.first < rhs.first; });
    return found;
}

// A few times the number of symbols: far more pivots than an optimisation takes unless
// round-off leads it round a loop.
std::size_t Solver::pivotBudget() const {
    return 8 * tableau_.symbolCount() + 64;
}

}  // namespace uikit::layout
