#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "uikit/controls/TextField.h"
#include "uikit/controls/TextFieldDelegate.h"
#include "uikit/scrolling/CollectionView.h"
#include "uikit/scrolling/CollectionViewDataSource.h"
#include "uikit/scrolling/CollectionViewDelegate.h"
#include "uikit/scrolling/TableViewCell.h"

// One section row of the friends list: a "Search Friend" field and a grid of eight friend
// placeholders laid out by a flow layout at the platform's defaults (items 50 by 50). The
// row builds both once, when it loads from its prototype; reuse keeps them, typed text
// included.
class FriendSectionTableViewCell : public uikit::TableViewCell,
                                   public uikit::TextFieldDelegate,
                                   public uikit::CollectionViewDelegate,
                                   public uikit::CollectionViewDataSource {
  public:
    std::weak_ptr<uikit::CollectionView> friensCollectionView;
    // The search field's container.
    std::weak_ptr<uikit::View> searchView;
    std::shared_ptr<uikit::TextField> searchTextField;

    void awakeFromNib() override;

    std::size_t numberOfItemsInSection(uikit::CollectionView& collectionView,
                                       std::size_t section) override;
    // A "FriendCollectionViewCell" from the grid's prototype, as it is; none when it is of
    // another class, which the grid reports.
    std::shared_ptr<uikit::CollectionViewCell> cellForItemAt(
        uikit::CollectionView& collectionView, const foundation::IndexPath& indexPath) override;

    static foundation::ClassInfo describeClass();
};
