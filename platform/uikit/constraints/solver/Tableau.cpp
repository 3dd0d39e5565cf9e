/*
 * Keeps the simplex rows and their column index in step: every change to a row's cells passes
 * through addToColumn() or removeFromColumn(), so each column lists, by ascending id, the basic
 * symbols whose rows hold that symbol. Symbol numbers index parallel vectors of kinds, rows, basic
 * flags and columns. discard() frees numbers, and newSymbol() uses them again before it grows the
 * vectors.
 */
#include "uikit/constraints/solver/Tableau.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace uikit::layout {

// A freed number is used again, last freed first. discard() has already emptied its row, cleared
// its basic flag and emptied its column. Otherwise all four per-symbol vectors grow together, so
// every id indexes each of them.
Symbol Tableau::newSymbol(SymbolKind kind) {
    std::uint32_t id;
    if (freeIds_.empty()) {
        id = static_cast<std::uint32_t>(kinds_.size());
        kinds_.push_back(kind);
        rows_.emplace_back();
        basic_.push_back(false);
        columns_.emplace_back();
    } else {
        id = freeIds_.back();
        freeIds_.pop_back();
        kinds_[id] = kind;
    }
    return Symbol{id, kind};
}

// The row is taken first so that its cells leave the other symbols' columns. Then the symbol is
// erased from the rows that mention it, and only after that is its number freed.
void Tableau::discard(Symbol symbol) {
    if (isBasic(symbol)) {
        takeRow(symbol);
    }
    removeFromRows(symbol);
    kinds_[symbol.id] = SymbolKind::invalid;
    freeIds_.push_back(symbol.id);
}

double Tableau::columnScale(Symbol symbol) const {
    double scale = 0.0;
    for (Symbol basic : columns_[symbol.id]) {
        if (!basic.isExternal()) {
            scale = std::max(scale, std::fabs(rows_[basic.id].coefficientFor(symbol)));
        }
    }
    return scale;
}

std::vector<Symbol> Tableau::basicSymbols() const {
    std::vector<Symbol> result;
    for (std::uint32_t id = 0; id < kinds_.size(); ++id) {
        if (basic_[id]) {
            result.push_back(Symbol{id, kinds_[id]});
        }
    }
    return result;
}

void Tableau::addRow(Symbol basic, Row row) {
    for (const Row::Cell& cell : row.cells()) {
        addToColumn(cell.symbol, basic);
    }
    rows_[basic.id] = std::move(row);
    basic_[basic.id] = true;
}

Row Tableau::takeRow(Symbol basic) {
    Row row = std::move(rows_[basic.id]);
    rows_[basic.id] = Row();
    basic_[basic.id] = false;
    for (const Row::Cell& cell : row.cells()) {
        removeFromColumn(cell.symbol, basic);
    }
    return row;
}

void Tableau::substitute(Symbol symbol, const Row& row, std::vector<Symbol>& infeasible) {
    users_.clear();
    // Swapping the column out lets the loop add entries to other columns and erase entries from
    // them without touching the list being walked, and it leaves this symbol's column empty.
    users_.swap(columns_[symbol.id]);
    for (Symbol basic : users_) {
        Row& user = rows_[basic.id];
        appeared_.clear();
        vanished_.clear();
        user.substitute(symbol, row, &appeared_, &vanished_);
        for (Symbol added : appeared_) {
            addToColumn(added, basic);
        }
        for (Symbol removed : vanished_) {
            removeFromColumn(removed, basic);
        }
        // Only slack and error symbols must stay non-negative, so only their rows are reported. A
        // constant below zero by no more than Row::epsilon still counts as zero.
        if (basic.isPivotable() && user.constant() < -Row::epsilon) {
            infeasible.push_back(basic);
        }
    }
}

void Tableau::removeFromRows(Symbol symbol) {
    for (Symbol basic : columns_[symbol.id]) {
        rows_[basic.id].remove(symbol);
    }
    columns_[symbol.id].clear();
}

void Tableau::addToColumn(Symbol symbol, Symbol basic) {
    std::vector<Symbol>& column = columns_[symbol.id];
    // New rows mostly belong to the newest symbols, so most insertions append.
    if (column.empty() || column.back() < basic) {
        column.push_back(basic);
    } else {
        column.insert(std::lower_bound(column.begin(), column.end(), basic), basic);
    }
}

void Tableau::removeFromColumn(Symbol symbol, Symbol basic) {
    std::vector<Symbol>& column = columns_[symbol.id];
    // Columns stay sorted by id, so the entry is found by binary search. An entry that is not
    // there is ignored.
    auto found = std::lower_bound(column.begin(), column.end(), basic);
    if (found != column.end() && *found == basic) {
        column.erase(found);
    }
}

}  // namespace uikit::layout
