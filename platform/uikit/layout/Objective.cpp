/*
 * Keeps the layout solver's objective as levels in descending order of priority, each holding its
 * own row and a count of the error symbols in it; a level of priority 0 starts with the row given
 * at construction. Error symbols join and leave a level by its priority, and a level is dropped
 * when its last error leaves. substitute and remove keep every level in step with the solver's
 * pivots. enteringSymbol and ratioLess compare across the levels, with the highest priority
 * deciding first.
 */
#include "uikit/layout/Objective.h"

#include <algorithm>
#include <utility>

namespace uikit::layout {

Objective::Objective(Row row) {
    levels_.push_back(Level{0.0, 0, std::move(row)});
}

std::vector<Objective::Level>::iterator Objective::levelFor(double priority) {
    // Levels sort by descending priority, so the comparison is reversed; the result is the first
    // level whose priority is not above the one sought.
    return std::lower_bound(
        levels_.begin(), levels_.end(), priority,
        [](const Level& level, double value) { return level.priority > value; });
}

void Objective::addError(double priority, Symbol error) {
    auto level = levelFor(priority);
    // A priority seen for the first time gets a new, empty level at its sorted place.
    if (level == levels_.end() || level->priority != priority) {
        level = levels_.insert(level, Level{priority, 0, Row()});
    }
    ++level->errors;
    level->row.insert(error, 1.0);
}

// When basicRow is given, its row is subtracted instead of the bare symbol. The level for the
// priority must already hold an error.
void Objective::removeError(double priority, Symbol error, const Row* basicRow) {
    auto level = levelFor(priority);
    if (--level->errors == 0) {
        levels_.erase(level);
    } else if (basicRow != nullptr) {
        level->row.insert(*basicRow, -1.0);
    } else {
        level->row.insert(error, -1.0);
    }
}

double Objective::constant() const {
    // Only the highest-priority level's constant is reported.
    return levels_.empty() ? 0.0 : levels_.front().row.constant();
}

void Objective::substitute(Symbol symbol, const Row& row) {
    for (Level& level : levels_) {
        double coefficient = level.row.coefficientFor(symbol);
        if (coefficient != 0.0) {
            level.row.remove(symbol);
            level.row.insert(row, coefficient);
        }
    }
}

void Objective::remove(Symbol symbol) {
    for (Level& level : levels_) {
        level.row.remove(symbol);
    }
}

Symbol Objective::enteringSymbol() const {
    Symbol entering;
    for (auto level = levels_.begin(); level != levels_.end(); ++level) {
        for (const Row::Cell& cell : level->row.cells()) {
            // Picks the pivotable symbol with a negative coefficient and the smallest id, skipping
            // any that a higher level mentions; a symbol at -1 on the second level that the first
            // level gives +3 is not chosen. An invalid Symbol comes back when none qualifies.
            if (cell.coefficient >= 0.0 || !cell.symbol.isPivotable() ||
                (entering.isValid() && cell.symbol.id >= entering.id)) {
                continue;
            }
            // A higher level that mentions the symbol decides its sign instead.
            bool decidedAbove = std::any_of(levels_.begin(), level, [&](const Level& higher) {
                return higher.row.coefficientFor(cell.symbol) != 0.0;
            });
            if (!decidedAbove) {
                entering = cell.symbol;
            }
        }
    }
    return entering;
}

// Compares lhs's coefficient divided by lhsDivisor with rhs's, level by level from the highest
// priority down. The first difference that is not near zero decides, and ratios equal at every
// level compare as not less.
bool Objective::ratioLess(Symbol lhs, double lhsDivisor, Symbol rhs, double rhsDivisor) const {
    for (const Level& level : levels_) {
        double difference =
            level.row.coefficientFor(lhs) / lhsDivisor - level.row.coefficientFor(rhs) / rhsDivisor;
        if (!Row::nearZero(difference)) {
            return difference < 0.0;
        }
    }
    return false;
}

}  // namespace uikit::layout
