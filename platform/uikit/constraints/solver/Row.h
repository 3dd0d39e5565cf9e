#pragma once

#include <cstddef>
#include <vector>

#include "uikit/constraints/solver/Symbol.h"

namespace uikit::layout {

// One linear row of the tableau: a constant plus coefficients of symbols, kept sorted by
// symbol id so that lookups are binary searches and every walk is in a deterministic order.
// As the row of a basic symbol it reads `basic = constant + sum`; otherwise `0 = constant +
// sum`. Coefficients that come within epsilon of zero are dropped.
class Row {
  public:
    struct Cell {
        Symbol symbol;
        double coefficient;
    };

    static constexpr double epsilon = 1.0e-8;
    static bool nearZero(double value) { return value < epsilon && value > -epsilon; }

    // Whether the simplex must treat the number as zero. A row keeps coefficients down to
    // epsilon, but round-off leaves a number that should be zero at a size that grows with the
    // numbers it was computed from: a few times epsilon is common after some pivots, and the
    // row's cutoff cannot tell such noise from a real coefficient. So every choice the simplex
    // makes (an objective coefficient's sign, a pivot element, the order of two ratios) looks
    // only at numbers that stand clear of `tolerance` times `scale`, the size of the numbers
    // they are weighed against (never taken below 1). Pivoting on noise would divide by it and
    // blow the tableau up.
    static constexpr double tolerance = 1.0e-7;
    static bool negligible(double value, double scale) {
        double bound = tolerance * (scale > 1.0 ? scale : 1.0);
        return value <= bound && value >= -bound;
    }

    explicit Row(double constant = 0.0) : constant_(constant) {}

    double constant() const { return constant_; }
    const std::vector<Cell>& cells() const { return cells_; }
    // Zero for a symbol that is not in the row.
    double coefficientFor(Symbol symbol) const;
    // The largest magnitude among the coefficients (0 for a row without any): the scale of the
    // row for negligible().
    double largestCoefficient() const;

    void addToConstant(double delta) { constant_ += delta; }
    // Adds `coefficient` to the symbol's coefficient.
    void insert(Symbol symbol, double coefficient);
    // Adds `factor` times `other`.
    void insert(const Row& other, double factor);
    // Replaces the symbol, if the row mentions it, by `definition` (a row for it that does not
    // mention it). Returns whether it did. When given, `appeared` and `vanished` receive the
    // symbols that came into and went out of this row.
    bool substitute(Symbol symbol, const Row& definition, std::vector<Symbol>* appeared = nullptr,
                    std::vector<Symbol>* vanished = nullptr);
    void remove(Symbol symbol);
    void reverseSign();
    // Turns `0 = constant + a*symbol + rest` into the row of `symbol`:
    // `symbol = -(constant + rest) / a`.
    void solveFor(Symbol symbol);
    // Turns the row of basic `lhs` into the row of `rhs`, which must be in it.
    void solveFor(Symbol lhs, Symbol rhs);

  private:
    std::vector<Cell>::iterator find(Symbol symbol);
    void add(const Row& other, double factor, std::size_t removed, std::vector<Symbol>* appeared,
             std::vector<Symbol>* vanished);
    void addSparse(const Row& other, double factor, std::size_t removed,
                   std::vector<Symbol>* appeared, std::vector<Symbol>* vanished);
    void merge(const Row& other, double factor, std::size_t removed, std::vector<Symbol>* appeared,
               std::vector<Symbol>* vanished);

    double constant_;
    std::vector<Cell> cells_;
};

}  // namespace uikit::layout
