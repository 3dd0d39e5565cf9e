#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "uikit/constraints/solver/Row.h"
#include "uikit/constraints/solver/Symbol.h"

namespace uikit::layout {

// The solver's rows, one per basic symbol, with a column index: for every symbol, the basic
// symbols whose rows mention it. Substituting a symbol then visits only the rows that hold
// it, which keeps adding constraints and changing constants cheap on large layouts. Symbols
// are numbered densely; numbers of discarded symbols are used again.
class Tableau {
  public:
    Symbol newSymbol(SymbolKind kind);
    // How many symbol numbers are in use or free to be used again.
    std::size_t symbolCount() const { return kinds_.size(); }
    // Drops every trace of the symbol (its row, its cells) and frees its number.
    void discard(Symbol symbol);

    bool isBasic(Symbol symbol) const { return basic_[symbol.id]; }
    // The row of a basic symbol.
    const Row& row(Symbol basic) const { return rows_[basic.id]; }
    // The basic symbols whose rows mention the symbol, by id.
    const std::vector<Symbol>& column(Symbol symbol) const { return columns_[symbol.id]; }
    // The largest magnitude of the symbol's coefficients in the rows of restricted symbols (0
    // when none mentions it): the numbers the simplex weighs the symbol's pivot elements and
    // objective coefficients against (see Row::negligible()). Rows of variables take no part
    // in either.
    double columnScale(Symbol symbol) const;
    // Every basic symbol, by id.
    std::vector<Symbol> basicSymbols() const;

    void addRow(Symbol basic, Row row);
    Row takeRow(Symbol basic);
    void addToConstant(Symbol basic, double delta) { rows_[basic.id].addToConstant(delta); }

    // Replaces the symbol by `row` (its new definition) in every row that mentions it. The rows
    // of slack and error symbols that turn negative are added to `infeasible`.
    void substitute(Symbol symbol, const Row& row, std::vector<Symbol>& infeasible);
    // Removes the symbol from every row that mentions it, as if fixing it at zero.
    void removeFromRows(Symbol symbol);

  private:
    void addToColumn(Symbol symbol, Symbol basic);
    void removeFromColumn(Symbol symbol, Symbol basic);

    std::vector<SymbolKind> kinds_;
    std::vector<Row> rows_;
    std::vector<bool> basic_;
    std::vector<std::vector<Symbol>> columns_;
    std::vector<std::uint32_t> freeIds_;
    // Buffers reused by substitute().
    std::vector<Symbol> users_;
    std::vector<Symbol> appeared_;
    std::vector<Symbol> vanished_;
};

}  // namespace uikit::layout
