/*
 * Stores a linear row as a constant plus cells sorted by symbol id, with no cell whose coefficient
 * is near zero. Every method keeps that order, and lookups use binary search. insert adds one
 * term, or a scaled row by merging the two sorted lists in one pass. solveFor rearranges the row
 * to express one symbol through the others.
 */
#include "uikit/layout/Row.h"

#include <algorithm>

namespace uikit::layout {

namespace {

bool byId(const Row::Cell& cell, Symbol symbol) {
    return cell.symbol.id < symbol.id;
}

}  // namespace

// Returns where the symbol's cell is, or where it would be inserted.
std::vector<Row::Cell>::iterator Row::find(Symbol symbol) {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol, byId);
}

double Row::coefficientFor(Symbol symbol) const {
    auto found = std::lower_bound(cells_.begin(), cells_.end(), symbol, byId);
    return found != cells_.end() && found->symbol == symbol ? found->coefficient : 0.0;
}

void Row::insert(Symbol symbol, double coefficient) {
    auto found = find(symbol);
    // Adding to an existing cell may cancel it, and a coefficient near zero removes the cell
    // rather than leaving it almost zero.
    if (found != cells_.end() && found->symbol == symbol) {
        found->coefficient += coefficient;
        if (nearZero(found->coefficient)) {
            cells_.erase(found);
        }
    } else if (!nearZero(coefficient)) {
        cells_.insert(found, Cell{symbol, coefficient});
    }
}

// appeared and vanished, when given, collect in id order the symbols that gained or lost a cell.
// Merging {x:1, y:2} with factor 2 of {y:-1, z:3} gives {x:1, z:6}: z appeared and y vanished.
void Row::insert(const Row& other, double factor, std::vector<Symbol>* appeared,
                 std::vector<Symbol>* vanished) {
    constant_ += other.constant_ * factor;
    // Merging into a buffer kept per thread spares an allocation on every substitution; the
    // buffer swaps with this row's cells and so keeps the larger capacity.
    thread_local std::vector<Cell> merged;
    merged.clear();
    merged.reserve(cells_.size() + other.cells_.size());
    auto mine = cells_.begin();
    auto theirs = other.cells_.begin();
    while (mine != cells_.end() || theirs != other.cells_.end()) {
        if (theirs == other.cells_.end() ||
            (mine != cells_.end() && mine->symbol.id < theirs->symbol.id)) {
            // A cell found only in this row is copied unchanged.
            merged.push_back(*mine++);
        } else if (mine == cells_.end() || theirs->symbol.id < mine->symbol.id) {
            double coefficient = theirs->coefficient * factor;
            if (!nearZero(coefficient)) {
                merged.push_back(Cell{theirs->symbol, coefficient});
                if (appeared != nullptr) {
                    appeared->push_back(theirs->symbol);
                }
            }
            ++theirs;
        } else {
            double coefficient = mine->coefficient + theirs->coefficient * factor;
            if (!nearZero(coefficient)) {
                merged.push_back(Cell{mine->symbol, coefficient});
            } else if (vanished != nullptr) {
                vanished->push_back(mine->symbol);
            }
            ++mine;
            ++theirs;
        }
    }
    cells_.swap(merged);
}

void Row::remove(Symbol symbol) {
    auto found = find(symbol);
    if (found != cells_.end() && found->symbol == symbol) {
        cells_.erase(found);
    }
}

// Negates the constant and every coefficient, as multiplying both sides of the equation by -1
// would.
void Row::reverseSign() {
    constant_ = -constant_;
    for (Cell& cell : cells_) {
        cell.coefficient = -cell.coefficient;
    }
}

// Moves the symbol to the other side by scaling everything by -1 over its coefficient: 0 = 4 + 2x
// + 6y solved for x gives x = -2 - 3y. The symbol must be in the row.
void Row::solveFor(Symbol symbol) {
    auto found = find(symbol);
    double factor = -1.0 / found->coefficient;
    cells_.erase(found);
    constant_ *= factor;
    for (Cell& cell : cells_) {
        cell.coefficient *= factor;
    }
}

// Reads the row as the value of lhs, brings lhs in at -1, then solves for rhs: lhs = 3 + 2 rhs
// becomes rhs = -1.5 + 0.5 lhs.
void Row::solveFor(Symbol lhs, Symbol rhs) {
    insert(lhs, -1.0);
    solveFor(rhs);
}

}  // namespace uikit::layout
