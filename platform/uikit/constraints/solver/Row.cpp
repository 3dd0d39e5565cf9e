/*
 * Implements the sparse rows of the solver's tableau: cells sorted by symbol id plus a constant,
 * with near-zero coefficients kept out. Lookups are binary searches. Adding a multiple of another
 * row, for insert() and substitute(), either patches a long row in place or merges rows of similar
 * length, and reports symbols that appear or vanish to callers that ask. solveFor() turns an
 * equation row into the definition of one of its symbols.
 */
#include "uikit/constraints/solver/Row.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace uikit::layout {

namespace {

bool byId(const Row::Cell& cell, Symbol symbol) {
    return cell.symbol.id < symbol.id;
}

constexpr std::size_t noCell = std::numeric_limits<std::size_t>::max();

}  // namespace

std::vector<Row::Cell>::iterator Row::find(Symbol symbol) {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol, byId);
}

double Row::coefficientFor(Symbol symbol) const {
    auto found = std::lower_bound(cells_.begin(), cells_.end(), symbol, byId);
    return found != cells_.end() && found->symbol == symbol ? found->coefficient : 0.0;
}

double Row::largestCoefficient() const {
    double largest = 0.0;
    for (const Cell& cell : cells_) {
        largest = std::max(largest, std::fabs(cell.coefficient));
    }
    return largest;
}

void Row::insert(Symbol symbol, double coefficient) {
    auto found = find(symbol);
    if (found != cells_.end() && found->symbol == symbol) {
        found->coefficient += coefficient;
        // A sum near zero removes the cell rather than keep it.
        if (nearZero(found->coefficient)) {
            cells_.erase(found);
        }
    } else if (!nearZero(coefficient)) {
        cells_.insert(found, Cell{symbol, coefficient});
    }
}

void Row::insert(const Row& other, double factor) {
    add(other, factor, noCell, nullptr, nullptr);
}

bool Row::substitute(Symbol symbol, const Row& definition, std::vector<Symbol>* appeared,
                     std::vector<Symbol>* vanished) {
    auto found = find(symbol);
    if (found == cells_.end() || !(found->symbol == symbol)) {
        return false;
    }
    // The symbol's cell is dropped and the definition added at its coefficient: 2x + y with x
    // defined as 3 - z becomes y - 2z + 6.
    add(definition, found->coefficient, static_cast<std::size_t>(found - cells_.begin()), appeared,
        vanished);
    return true;
}

// Adds `factor` times `other` and drops the cell at index `removed` (noCell for none).
void Row::add(const Row& other, double factor, std::size_t removed, std::vector<Symbol>* appeared,
              std::vector<Symbol>* vanished) {
    constant_ += other.constant_ * factor;
    // A short row added to a long one (a pivot row of a few symbols into the long rows of a
    // chain of views) is looked up cell by cell; rows of similar length are merged.
    if (other.cells_.size() * 8 < cells_.size()) {
        addSparse(other, factor, removed, appeared, vanished);
    } else {
        merge(other, factor, removed, appeared, vanished);
    }
}

// Updates coefficients in place and rewrites only the stretch of the row between the first and
// the last cell that comes or goes. A substitution usually swaps one symbol for another of a
// similar number, so the rest of a long row does not move.
void Row::addSparse(const Row& other, double factor, std::size_t removed,
                    std::vector<Symbol>* appeared, std::vector<Symbol>* vanished) {
    // Reused across calls on one thread, so a patch allocates only while its buffers grow.
    thread_local std::vector<Cell> added;
    added.clear();
    // [first, last) is the stretch of cells_ to rewrite, widened by each removed, cancelled or
    // inserted cell.
    std::size_t first = noCell;
    std::size_t last = 0;
    auto widen = [&](std::size_t begin, std::size_t end) {
        first = std::min(first, begin);
        last = std::max(last, end);
    };
    if (removed != noCell) {
        widen(removed, removed + 1);
    }
    auto position = cells_.begin();
    for (const Cell& cell : other.cells_) {
        double coefficient = cell.coefficient * factor;
        // The search starts at the last match, since both rows are sorted by id.
        position = std::lower_bound(position, cells_.end(), cell.symbol, byId);
        auto index = static_cast<std::size_t>(position - cells_.begin());
        if (position != cells_.end() && position->symbol == cell.symbol) {
            position->coefficient += coefficient;
            if (nearZero(position->coefficient)) {
                // The cancelled cell stays in place for now so that the indices found so far
                // remain valid; the rewrite drops it.
                widen(index, index + 1);
            }
        } else if (!nearZero(coefficient)) {
            added.push_back(Cell{cell.symbol, coefficient});
            // An empty range at the insertion point; indices refer to cells_ as it was, since
            // nothing is inserted until the rewrite.
            widen(index, index);
            if (appeared != nullptr) {
                appeared->push_back(cell.symbol);
            }
        }
    }
    if (first == noCell) {
        return;
    }
    thread_local std::vector<Cell> stretch;
    stretch.clear();
    auto next = added.begin();
    for (std::size_t index = first; index < last; ++index) {
        const Cell& cell = cells_[index];
        // New cells with lower ids go before the kept cell, keeping the stretch in id order.
        while (next != added.end() && next->symbol.id < cell.symbol.id) {
            stretch.push_back(*next++);
        }
        if (index == removed) {
            continue;
        }
        if (nearZero(cell.coefficient)) {
            if (vanished != nullptr) {
                vanished->push_back(cell.symbol);
            }
            continue;
        }
        stretch.push_back(cell);
    }
    // Added cells left over sort after every cell in the range and end the stretch.
    stretch.insert(stretch.end(), next, added.end());
    std::size_t length = last - first;
    // The range grows or shrinks to the stretch's size, then the stretch is copied over it: range
    // [2, 4) with three cells inserts one placeholder at 4 and fills 2 to 4.
    if (stretch.size() > length) {
        cells_.insert(cells_.begin() + static_cast<std::ptrdiff_t>(last), stretch.size() - length,
                      Cell{});
    } else if (stretch.size() < length) {
        cells_.erase(cells_.begin() + static_cast<std::ptrdiff_t>(first + stretch.size()),
                     cells_.begin() + static_cast<std::ptrdiff_t>(last));
    }
    std::copy(stretch.begin(), stretch.end(), cells_.begin() + static_cast<std::ptrdiff_t>(first));
}

void Row::merge(const Row& other, double factor, std::size_t removed, std::vector<Symbol>* appeared,
                std::vector<Symbol>* vanished) {
    // A fresh buffer each time: a per-thread buffer would be gone when a row is merged
    // while the process ends (a window's layout torn down from a static).
    std::vector<Cell> merged;
    merged.reserve(cells_.size() + other.cells_.size());
    auto mine = cells_.begin();
    auto theirs = other.cells_.begin();
    while (mine != cells_.end() || theirs != other.cells_.end()) {
        if (theirs == other.cells_.end() ||
            (mine != cells_.end() && mine->symbol.id < theirs->symbol.id)) {
            // The cell at `removed` is left out; a cell of this row alone is kept as it is.
            if (static_cast<std::size_t>(mine - cells_.begin()) != removed) {
                merged.push_back(*mine);
            }
            ++mine;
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
            // A symbol in both rows sums its coefficients; a near-zero sum drops the cell and is
            // reported as vanished.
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
    cells_ = std::move(merged);
}

void Row::remove(Symbol symbol) {
    auto found = find(symbol);
    if (found != cells_.end() && found->symbol == symbol) {
        cells_.erase(found);
    }
}

void Row::reverseSign() {
    constant_ = -constant_;
    for (Cell& cell : cells_) {
        cell.coefficient = -cell.coefficient;
    }
}

// The row is read as 0 = constant + cells, and solving for the symbol multiplies by -1 over its
// coefficient: 0 = 6 + 2s - 4t becomes s = -3 + 2t. The symbol must be in the row.
void Row::solveFor(Symbol symbol) {
    auto found = find(symbol);
    double factor = -1.0 / found->coefficient;
    cells_.erase(found);
    constant_ *= factor;
    for (Cell& cell : cells_) {
        cell.coefficient *= factor;
    }
}

// For a row defining lhs, lhs moves into it at -1 before solving for rhs: lhs = 4 + 2r becomes r =
// -2 + 0.5 lhs.
void Row::solveFor(Symbol lhs, Symbol rhs) {
    insert(lhs, -1.0);
    solveFor(rhs);
}

}  // namespace uikit::layout
