#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "coregraphics/Geometry.h"
#include "foundation/objects/IndexPath.h"
#include "foundation/objects/Object.h"
#include "uikit/scrolling/CollectionViewLayoutAttributes.h"

namespace uikit {

class CollectionView;

// Lays a collection's items out in lines: with vertical scrolling, items go left to right
// while they fit in the width less the section's left and right insets, and lines go down,
// at least minimumLineSpacing apart (a line is as thick as its thickest item, and smaller
// items sit centred in it); with horizontal scrolling the same happens turned a quarter:
// items go down in columns and columns go right. Sections follow one another, each inside
// its insets.
//
// As the platform does, a full line (one that is not the section's last) spreads its free
// space evenly between its items, so its first and last items touch the insets, and a full
// line holding a single item centres it; the last line keeps its items at
// minimumInteritemSpacing from the start. A flow-layout delegate's answers override the
// item size, insets and spacings for single items and sections.
class CollectionViewFlowLayout : public foundation::Object {
  public:
    using CGFloat = coregraphics::CGFloat;
    using EdgeInsets = coregraphics::EdgeInsets;
    using Rect = coregraphics::Rect;
    using Size = coregraphics::Size;

    // Values as the platform numbers them.
    enum class ScrollDirection { vertical = 0, horizontal = 1 };

    static std::shared_ptr<CollectionViewFlowLayout> create();

    // The platform's defaults: items 50 by 50, spacings 10, no insets, vertical scrolling.
    // A change lays the collection out again.
    const Size& itemSize() const { return itemSize_; }
    void setItemSize(const Size& size);
    CGFloat minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(CGFloat spacing);
    CGFloat minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(CGFloat spacing);
    const EdgeInsets& sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& inset);
    ScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(ScrollDirection direction);

    // The collection this layout lays out (weak), once installed.
    std::shared_ptr<CollectionView> collectionView() const { return collectionView_.lock(); }
    // Asks the collection for a new layout pass.
    void invalidateLayout();

    // Places every item of the collection for its current bounds size and items; the
    // collection calls it on each layout pass.
    void prepare(CollectionView& collectionView);
    // From the last prepare.
    Size collectionViewContentSize() const { return contentSize_; }
    // The items whose frames share area with the rect, in index path order.
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const Rect& rect) const;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(
        const foundation::IndexPath& indexPath) const;

    static foundation::ClassInfo describeClass();

  private:
    friend class CollectionView;

    Size itemSize_{50, 50};
    CGFloat minimumLineSpacing_ = 10;
    CGFloat minimumInteritemSpacing_ = 10;
    EdgeInsets sectionInset_;
    ScrollDirection scrollDirection_ = ScrollDirection::vertical;
    std::weak_ptr<CollectionView> collectionView_;
    std::vector<std::vector<Rect>> frames_;  // by section, then item
    Size contentSize_;
};

}  // namespace uikit
