#pragma once

#include "coregraphics/Geometry.h"
#include "foundation/objects/IndexPath.h"

namespace uikit {

// Where a layout puts one item: its frame in the collection's content coordinates.
struct CollectionViewLayoutAttributes {
    foundation::IndexPath indexPath;
    coregraphics::Rect frame;
    friend bool operator==(const CollectionViewLayoutAttributes&,
                           const CollectionViewLayoutAttributes&) = default;
};

}  // namespace uikit
