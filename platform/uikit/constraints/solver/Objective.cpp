/*
 * Keeps the solver's lexicographic objective as one row per priority level, and picks the
 * simplex's entering symbol and ratio order from it. Errors are counted per level, so a level
 * lives only while some error uses it. Every change to a row records its symbols as candidates,
 * and enteringSymbol() re-examines only those, dropping the ones it finds non-negative.
 */
#include "uikit/constraints/solver/Objective.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace uikit::layout {

Objective::Objective(Row row) {
    touch(row);
    // A lone level at priority 0 holds the whole row.
    levels_.push_back(Level{0.0, 0, std::move(row)});
}

std::vector<Objective::Level>::iterator Objective::levelFor(double priority) {
    // Levels are sorted descending, so this finds the first level whose priority is not above the
    // one asked for: 750 in [1000, 250] lands before 250.
    return std::lower_bound(
        levels_.begin(), levels_.end(), priority,
        [](const Level& level, double value) { return level.priority > value; });
}

void Objective::touch(const Row& row) {
    for (const Row::Cell& cell : row.cells()) {
        candidates_.push_back(cell.symbol);
    }
}

void Objective::addError(double priority, Symbol error) {
    auto level = levelFor(priority);
    if (level == levels_.end() || level->priority != priority) {
        level = levels_.insert(level, Level{priority, 0, Row()});
    }
    ++level->errors;
    level->row.insert(error, 1.0);
    candidates_.push_back(error);
}

void Objective::removeError(double priority, Symbol error, const Row* basicRow) {
    auto level = levelFor(priority);
    if (basicRow != nullptr) {
        // A basic error is worth its row, so that row is subtracted instead of the symbol itself.
        level->row.insert(*basicRow, -1.0);
        touch(*basicRow);
    } else {
        level->row.insert(error, -1.0);
        candidates_.push_back(error);
    }
    // When the last error of a level goes, the level goes too, and its symbols lose those
    // coefficients, so they become candidates again.
    if (--level->errors == 0) {
        touch(level->row);
        levels_.erase(level);
    }
}

double Objective::constant() const {
    return levels_.empty() ? 0.0 : levels_.front().row.constant();
}

void Objective::substitute(Symbol symbol, const Row& row) {
    bool changed = false;
    for (Level& level : levels_) {
        // The substitution is called before || so that every level is rewritten, not only those up
        // to the first that changes.
        changed = level.row.substitute(symbol, row) || changed;
    }
    if (changed) {
        touch(row);
    }
}

void Objective::remove(Symbol symbol) {
    for (Level& level : levels_) {
        level.row.remove(symbol);
    }
    // The symbol's number may be given to a new symbol of another kind.
    std::erase(candidates_, symbol);
}

// A symbol's sign is that of its coefficient in the highest level where it is not negligible.
// Most symbols have no coefficient below -tolerance and are not negative whatever the scale;
// only the others need the scale of their column.
bool Objective::isNegative(Symbol symbol, const Tableau& tableau) const {
    if (std::none_of(levels_.begin(), levels_.end(), [&](const Level& level) {
            return level.row.coefficientFor(symbol) < -Row::tolerance;
        })) {
        return false;
    }
    double scale = tableau.columnScale(symbol);
    for (const Level& level : levels_) {
        double coefficient = level.row.coefficientFor(symbol);
        if (!Row::negligible(coefficient, scale)) {
            return coefficient < 0.0;
        }
    }
    return false;
}

Symbol Objective::enteringSymbol(const Tableau& tableau, const std::vector<Symbol>& passed) {
    std::sort(candidates_.begin(), candidates_.end());
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
    // A candidate dropped here is not looked at again until a row change touches it.
    std::erase_if(candidates_, [&](Symbol symbol) {
        return !symbol.isPivotable() || !isNegative(symbol, tableau);
    });
    auto found = std::find_if(candidates_.begin(), candidates_.end(), [&](Symbol symbol) {
        return std::find(passed.begin(), passed.end(), symbol) == passed.end();
    });
    return found == candidates_.end() ? Symbol() : *found;
}

bool Objective::ratioLess(Symbol lhs, double lhsDivisor, Symbol rhs, double rhsDivisor) const {
    for (const Level& level : levels_) {
        double left = level.row.coefficientFor(lhs) / lhsDivisor;
        double right = level.row.coefficientFor(rhs) / rhsDivisor;
        // Ratios tied at a level leave the decision to the next level; tied at every level, lhs is
        // not less.
        if (!Row::negligible(left - right, std::max(std::fabs(left), std::fabs(right)))) {
            return left < right;
        }
    }
    return false;
}

}  // namespace uikit::layout
