#pragma once

#include <cstddef>
#include <memory>

#include "foundation/objects/IndexPath.h"

namespace uikit {

class CollectionView;
class CollectionViewCell;

// What a collection shows: its sections, their items and a cell for each item. A
// collection holds its data source weakly.
class CollectionViewDataSource {
  public:
    virtual ~CollectionViewDataSource() = default;

    virtual std::size_t numberOfSections(CollectionView&) { return 1; }
    virtual std::size_t numberOfItemsInSection(CollectionView& collectionView,
                                               std::size_t section) = 0;
    // The cell for an item, dequeued from the collection; it must not be null.
    virtual std::shared_ptr<CollectionViewCell> cellForItemAt(
        CollectionView& collectionView, const foundation::IndexPath& indexPath) = 0;
};

}  // namespace uikit
