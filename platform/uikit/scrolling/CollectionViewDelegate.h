#pragma once

#include "foundation/objects/IndexPath.h"

namespace uikit {

class CollectionView;

// What happens when an item of a collection is chosen. A collection holds its delegate
// weakly; every method has the platform's default.
class CollectionViewDelegate {
  public:
    virtual ~CollectionViewDelegate() = default;

    virtual void didSelectItemAt(CollectionView&, const foundation::IndexPath&) {}
};

}  // namespace uikit
