#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/TextField.h"
#include "uikit/controls/TextFieldDelegate.h"
#include "uikit/scrolling/CollectionView.h"
#include "uikit/scrolling/CollectionViewDataSource.h"
#include "uikit/scrolling/CollectionViewDelegateFlowLayout.h"

// The friend picker: the "Search Friend" field over a two-column grid of eight placeholder
// friends, each a fixed name on a fixed colour. Nothing is filtered, selected or kept.
class SelectFriendVC : public uikit::ViewController,
                       public uikit::CollectionViewDelegateFlowLayout,
                       public uikit::CollectionViewDataSource,
                       public uikit::TextFieldDelegate {
  public:
    std::weak_ptr<uikit::CollectionView> selectFriendCollectionView;
    // The search field's container.
    std::weak_ptr<uikit::View> searchTextView;
    std::shared_ptr<uikit::TextField> searchTextField;

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    // Also sizes the grid's items once, from the grid's width at this moment: two columns 5
    // points apart, rows of 80 points touching.
    void viewDidLoad() override;

    std::size_t numberOfItemsInSection(uikit::CollectionView& collectionView,
                                       std::size_t section) override;
    // A "SelectFriendCell" whose name label shows the item's name on the item's colour; none
    // when the prototype is of another class, which the grid reports.
    std::shared_ptr<uikit::CollectionViewCell> cellForItemAt(
        uikit::CollectionView& collectionView, const foundation::IndexPath& indexPath) override;

    static foundation::ClassInfo describeClass();
};
