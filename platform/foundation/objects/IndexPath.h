#pragma once

#include <compare>
#include <cstddef>
#include <ostream>

namespace foundation {

// The place of a row (in a table) or an item (in a collection) within a sectioned list.
// Index paths order by section, then by row.
class IndexPath {
  public:
    IndexPath() = default;
    static IndexPath forRow(std::size_t row, std::size_t section) { return {section, row}; }
    static IndexPath forItem(std::size_t item, std::size_t section) { return {section, item}; }

    std::size_t section() const { return section_; }
    std::size_t row() const { return item_; }
    std::size_t item() const { return item_; }

    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;

  private:
    IndexPath(std::size_t section, std::size_t item) : section_(section), item_(item) {}

    std::size_t section_ = 0;
    std::size_t item_ = 0;
};

std::ostream& operator<<(std::ostream& os, const IndexPath& indexPath);

}  // namespace foundation
