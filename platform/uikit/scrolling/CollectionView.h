#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/objects/IndexPath.h"
#include "uikit/scrolling/CollectionViewCell.h"
#include "uikit/scrolling/CollectionViewFlowLayout.h"
#include "uikit/scrolling/ReusableCells.h"
#include "uikit/scrolling/ScrollView.h"

namespace uikit {

class CollectionViewDataSource;
class CollectionViewDelegate;

// Items in sections, placed by a flow layout. The collection learns its items from its data
// source when it first lays out, and again after reloadData or a new data source. Each
// layout pass has the layout place every item for the current bounds, then shows a cell for
// every item whose frame lies in the visible part (bounds, whose origin is the content
// offset), as a subview at that frame; cells whose items have left it go into a reuse queue,
// and the data source gets them again through dequeueReusableCell.
class CollectionView : public ScrollView {
  public:
    using IndexPath = foundation::IndexPath;

    // A null layout gives a flow layout with the platform's defaults.
    static std::shared_ptr<CollectionView> create(
        const Rect& frame = {}, std::shared_ptr<CollectionViewFlowLayout> layout = nullptr);

    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<CollectionViewDataSource>& dataSource);
    // A CollectionViewDelegateFlowLayout also answers the layout's measures.
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<CollectionViewDelegate>& delegate);

    const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const {
        return layout_;
    }
    // Null is refused: the collection keeps its layout.
    void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);

    // How to make cells for a reuse identifier (a storyboard registers its prototype items
    // as nibs). A nib must hold exactly one top-level object, a cell.
    void registerNib(std::shared_ptr<ViewArchive> nib, const std::string& identifier);
    // Throws foundation::InternalInconsistencyException unless the class is registered and
    // is a UICollectionViewCell.
    void registerClass(const std::string& className, const std::string& identifier);
    // A queued cell (prepared for reuse) or a new one as registered, at the item's frame;
    // throws foundation::InternalInconsistencyException when nothing is registered for the
    // identifier.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier,
                                                            const IndexPath& indexPath);

    // Asks the data source again at the next layout; the cells on show go into the reuse
    // queue.
    void reloadData();
    std::size_t numberOfSections();
    std::size_t numberOfItems(std::size_t section);

    // The cells on show (laid out first when the collection needs it), in index path order.
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    // The cell on show for the item, or null when the item is not on show.
    std::shared_ptr<CollectionViewCell> cellForItem(const IndexPath& indexPath);

    // What a tap on an item does: the item becomes the selected one (its cell, when on show,
    // is selected and the previous item's deselected), then the delegate hears
    // didSelectItemAt.
    void tapItem(const IndexPath& indexPath);
    // The selected item, if any (one at most).
    std::vector<IndexPath> indexPathsForSelectedItems() const;

    void layoutSubviews() override;

    static foundation::ClassInfo describeClass();

  private:
    void invalidateItems();
    void loadItemsIfNeeded();
    std::shared_ptr<CollectionViewCell> obtainCell(const IndexPath& indexPath);
    void updateSelection(const IndexPath& indexPath, CollectionViewCell& cell);

    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    std::shared_ptr<CollectionViewFlowLayout> layout_ = CollectionViewFlowLayout::create();
    bool itemsLoaded_ = false;
    std::vector<std::size_t> itemCounts_;  // by section
    ReusableCells<CollectionViewCell> cells_{"UICollectionViewCell"};
    std::optional<IndexPath> selectedItem_;
};

}  // namespace uikit
