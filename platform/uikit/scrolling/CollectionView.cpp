/*
 * Runs a collection view that asks its data source for section counts, item counts and cells,
 * places cells where its flow layout says, and tracks at most one selected item. Counts load
 * lazily: setting a data source or reloading marks them stale, and the next count query or layout
 * pass asks the data source again. layoutSubviews prepares the layout, sets the content size and
 * has the cell store show cells for the elements the layout returns for the bounds, making missing
 * cells through the data source. Queries for visible cells force layout first, so they reflect the
 * current bounds and data.
 */
#include "uikit/scrolling/CollectionView.h"

#include <map>

#include "foundation/objects/ClassBuilder.h"
#include "uikit/scrolling/CollectionViewDataSource.h"
#include "uikit/scrolling/CollectionViewDelegate.h"

namespace uikit {

std::shared_ptr<CollectionView> CollectionView::create(
    const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout) {
    auto view = make<CollectionView>(frame);
    view->setCollectionViewLayout(std::move(layout));
    return view;
}

void CollectionView::setDataSource(const std::weak_ptr<CollectionViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    invalidateItems();
}

void CollectionView::setDelegate(const std::weak_ptr<CollectionViewDelegate>& delegate) {
    delegate_ = delegate;
    setNeedsLayout();
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
    // A null layout leaves the current one in place.
    if (!layout) {
        return;
    }
    layout_ = std::move(layout);
    // The layout learns which view it serves before the next layout pass calls prepare.
    layout_->collectionView_ = weakAs<CollectionView>();
    setNeedsLayout();
}

void CollectionView::registerNib(std::shared_ptr<ViewArchive> nib, const std::string& identifier) {
    cells_.registerNib(std::move(nib), identifier);
}

void CollectionView::registerClass(const std::string& className, const std::string& identifier) {
    cells_.registerClass(className, identifier);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(
    const std::string& identifier, const IndexPath& indexPath) {
    auto cell = cells_.dequeue(identifier);
    // A failed dequeue throws instead of returning null.
    if (!cell) {
        throw foundation::InternalInconsistencyException(
            "could not dequeue a view of kind: UICollectionElementKindCell with identifier " +
            identifier +
            " - must register a nib or a class for the identifier or connect a prototype cell "
            "in a storyboard");
    }
    // The cell takes its frame from the layout at dequeue time when the layout has attributes for
    // the path.
    if (auto attributes = layout_->layoutAttributesForItem(indexPath)) {
        cell->setFrame(attributes->frame);
    }
    return cell;
}

void CollectionView::reloadData() {
    // Visible cells return to the reuse store and the selection is dropped, since after a reload
    // an old index path may name another item.
    cells_.enqueueVisible();
    selectedItem_.reset();
    invalidateItems();
}

void CollectionView::invalidateItems() {
    // Stale counts are reloaded on the next count query or layout pass, not here.
    itemsLoaded_ = false;
    setNeedsLayout();
}

void CollectionView::loadItemsIfNeeded() {
    if (itemsLoaded_) {
        return;
    }
    std::vector<std::size_t> counts;
    // With no data source, or one that no longer exists, the counts stay empty: zero sections.
    if (auto dataSource = dataSource_.lock()) {
        const std::size_t sections = dataSource->numberOfSections(*this);
        for (std::size_t section = 0; section < sections; ++section) {
            counts.push_back(dataSource->numberOfItemsInSection(*this, section));
        }
    }
    itemCounts_ = std::move(counts);
    itemsLoaded_ = true;
}

std::size_t CollectionView::numberOfSections() {
    loadItemsIfNeeded();
    return itemCounts_.size();
}

std::size_t CollectionView::numberOfItems(std::size_t section) {
    loadItemsIfNeeded();
    // A section past the end counts as empty.
    return section < itemCounts_.size() ? itemCounts_[section] : 0;
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    loadItemsIfNeeded();
    // Counts load before prepare, and the content size is read only after prepare.
    layout_->prepare(*this);
    setContentSize(layout_->collectionViewContentSize());
    // Frames keyed by index path for the cell store; a layout that returns the same path twice
    // keeps its first frame.
    std::map<IndexPath, Rect> wanted;
    for (const auto& attributes : layout_->layoutAttributesForElements(bounds())) {
        wanted.emplace(attributes.indexPath, attributes.frame);
    }
    cells_.show(*this, wanted,
                [this](const IndexPath& indexPath) { return obtainCell(indexPath); });
    // Each visible cell's selected state is set again, since a reused cell may carry another
    // item's state.
    for (const auto& [indexPath, cell] : cells_.visible()) {
        updateSelection(indexPath, *cell);
    }
}

std::shared_ptr<CollectionViewCell> CollectionView::obtainCell(const IndexPath& indexPath) {
    auto dataSource = dataSource_.lock();
    // A missing data source and a null cell both throw, with the index path in the message.
    auto cell = dataSource ? dataSource->cellForItemAt(*this, indexPath) : nullptr;
    if (!cell) {
        throw foundation::InternalInconsistencyException(
            "UICollectionView failed to obtain a cell from its dataSource for section " +
            std::to_string(indexPath.section()) + ", item " + std::to_string(indexPath.item()));
    }
    return cell;
}

void CollectionView::updateSelection(const IndexPath& indexPath, CollectionViewCell& cell) {
    const bool selected = selectedItem_ == indexPath;
    // setSelected is called only when the state actually changes.
    if (cell.isSelected() != selected) {
        cell.setSelected(selected);
    }
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() {
    layoutIfNeeded();
    return cells_.visibleCells();
}

std::vector<CollectionView::IndexPath> CollectionView::indexPathsForVisibleItems() {
    layoutIfNeeded();
    return cells_.visibleIndexPaths();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(const IndexPath& indexPath) {
    layoutIfNeeded();
    return cells_.visibleCell(indexPath);
}

void CollectionView::tapItem(const IndexPath& indexPath) {
    // A tap past the item count is ignored, touching neither the selection nor the delegate.
    if (indexPath.item() >= numberOfItems(indexPath.section())) {
        return;
    }
    const auto previous = selectedItem_;
    selectedItem_ = indexPath;
    // Updates the old and the new selected cell where they are visible; tapping the selected item
    // again changes nothing on screen.
    for (const auto& changed : {previous, selectedItem_}) {
        if (auto cell = changed ? cells_.visibleCell(*changed) : nullptr) {
            updateSelection(*changed, *cell);
        }
    }
    // The delegate hears of every valid tap, even one on the item already selected.
    if (auto delegate = delegate_.lock()) {
        delegate->didSelectItemAt(*this, indexPath);
    }
}

std::vector<CollectionView::IndexPath> CollectionView::indexPathsForSelectedItems() const {
    // The list holds at most one path.
    return selectedItem_ ? std::vector<IndexPath>{*selectedItem_} : std::vector<IndexPath>{};
}

foundation::ClassInfo CollectionView::describeClass() {
    // Registered under the platform's class names, so archives that name them decode to this
    // class.
    foundation::ClassBuilder<CollectionView> builder("UICollectionView", "UIScrollView");
    // The outlets go through the setters, so connecting the data source also marks the items stale
    // and connecting the delegate asks for layout.
    builder.withCoder([](foundation::Coder& c) { return View::makeWithCoder<CollectionView>(c); })
        .outlet("dataSource", &CollectionView::setDataSource)
        .outlet("delegate", &CollectionView::setDelegate);
    // A storyboard sets the measures of the collection's flow layout on the collection.
    for (auto [key, property] : CollectionViewFlowLayout::describeClass().properties) {
        // Each property copies the flow layout's own setter, getter and accepts check, and reaches
        // the layout through layout_.
        builder.property(
            key, {.set =
                      [set = property.set](foundation::Object& view, const foundation::Value& v) {
                          set(*static_cast<CollectionView&>(view).layout_, v);
                      },
                  .get =
                      [get = property.get](const foundation::Object& view) {
                          return get(*static_cast<const CollectionView&>(view).layout_);
                      },
                  .accepts = property.accepts});
    }
    return builder.build();
}

}  // namespace uikit
