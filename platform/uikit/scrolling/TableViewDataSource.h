#pragma once

#include <cstddef>
#include <memory>

#include "foundation/objects/IndexPath.h"

namespace uikit {

class TableView;
class TableViewCell;

// What a table shows: its sections, their rows and a cell for each row. A table holds its
// data source weakly.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;

    virtual std::size_t numberOfSections(TableView&) { return 1; }
    virtual std::size_t numberOfRowsInSection(TableView& tableView, std::size_t section) = 0;
    // The cell for a row, usually one dequeued from the table; it must not be null.
    virtual std::shared_ptr<TableViewCell> cellForRowAt(TableView& tableView,
                                                        const foundation::IndexPath& indexPath) = 0;
};

}  // namespace uikit
