/*
 * Wires the friends row once it loads: the grid gets a fresh flow layout and this cell as delegate
 * and data source, and the container gets the search field. The grid then asks the cell for its
 * eight items, each dequeued from the prototype by reuse identifier. describeClass lets the
 * storyboard decode the row and connect both outlets.
 */
#include "screens/FriendSectionTableViewCell.h"

#include "foundation/objects/ClassBuilder.h"
#include "screens/FriendCollectionViewCell.h"
#include "screens/SearchFriendField.h"
#include "uikit/scrolling/CollectionViewFlowLayout.h"

void FriendSectionTableViewCell::awakeFromNib() {
    uikit::TableViewCell::awakeFromNib();
    // Either outlet may be unconnected or already released; that part is then skipped, and with no
    // container the search field is not built.
    if (auto grid = friensCollectionView.lock()) {
        grid->setCollectionViewLayout(uikit::CollectionViewFlowLayout::create());
        grid->setDelegate(weakAs<FriendSectionTableViewCell>());
        grid->setDataSource(weakAs<FriendSectionTableViewCell>());
    }
    if (auto container = searchView.lock()) {
        searchTextField = configureSearchField(*container, weakAs<FriendSectionTableViewCell>());
    }
}

std::size_t FriendSectionTableViewCell::numberOfItemsInSection(uikit::CollectionView&,
                                                               std::size_t) {
    // Fixed for every section; no data backs the count.
    return 8;
}

std::shared_ptr<uikit::CollectionViewCell> FriendSectionTableViewCell::cellForItemAt(
    uikit::CollectionView& collectionView, const foundation::IndexPath& indexPath) {
    return std::dynamic_pointer_cast<FriendCollectionViewCell>(
        collectionView.dequeueReusableCell("FriendCollectionViewCell", indexPath));
}

foundation::ClassInfo FriendSectionTableViewCell::describeClass() {
    return foundation::ClassBuilder<FriendSectionTableViewCell>("FriendSectionTableViewCell",
                                                                "UITableViewCell")
        .withCoder(
            [](foundation::Coder& c) { return View::makeWithCoder<FriendSectionTableViewCell>(c); })
        .outlet("friensCollectionView", &FriendSectionTableViewCell::friensCollectionView)
        .outlet("searchView", &FriendSectionTableViewCell::searchView)
        .build();
}
