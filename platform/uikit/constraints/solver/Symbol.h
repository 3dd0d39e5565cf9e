#pragma once

#include <cstdint>

namespace uikit::layout {

// The solver's own unknowns. External symbols stand for Variables and take any value. Slack
// and error symbols are restricted to non-negative values: a slack turns an inequality into an
// equation, an error measures how far a non-required constraint is from holding. Dummy symbols
// are fixed at zero; they only mark required equations so that the solver can find them again.
enum class SymbolKind : std::uint8_t { invalid, external, slack, error, dummy };

struct Symbol {
    std::uint32_t id = 0;
    SymbolKind kind = SymbolKind::invalid;

    bool isValid() const { return kind != SymbolKind::invalid; }
    bool isExternal() const { return kind == SymbolKind::external; }
    bool isDummy() const { return kind == SymbolKind::dummy; }
    // Slack and error symbols may enter the basis when optimising.
    bool isPivotable() const { return kind == SymbolKind::slack || kind == SymbolKind::error; }

    bool operator==(const Symbol& other) const { return id == other.id; }
    // By number: the solver's choices between symbols go to the lowest.
    bool operator<(const Symbol& other) const { return id < other.id; }
};

}  // namespace uikit::layout
