#pragma once

#include <cstddef>
#include <optional>

#include "coregraphics/Geometry.h"
#include "foundation/objects/IndexPath.h"
#include "uikit/scrolling/CollectionViewDelegate.h"

namespace uikit {

class CollectionViewFlowLayout;

// A collection delegate that answers the flow layout's measures for single items and
// sections. An answer overrides the layout's own value; nothing (the default) keeps it.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
  public:
    virtual std::optional<coregraphics::Size> sizeForItemAt(CollectionView&,
                                                            CollectionViewFlowLayout&,
                                                            const foundation::IndexPath&) {
        return std::nullopt;
    }
    virtual std::optional<coregraphics::EdgeInsets> insetForSectionAt(CollectionView&,
                                                                      CollectionViewFlowLayout&,
                                                                      std::size_t) {
        return std::nullopt;
    }
    virtual std::optional<coregraphics::CGFloat> minimumLineSpacingForSectionAt(
        CollectionView&, CollectionViewFlowLayout&, std::size_t) {
        return std::nullopt;
    }
    virtual std::optional<coregraphics::CGFloat> minimumInteritemSpacingForSectionAt(
        CollectionView&, CollectionViewFlowLayout&, std::size_t) {
        return std::nullopt;
    }
};

}  // namespace uikit
