/*
 * Runs the friend picker: viewDidLoad wires the grid to the controller, builds the search field in
 * its container and gives the grid a two-column flow layout. The grid then asks for one item per
 * entry of the friends table, and each dequeued cell gets that entry's name and colour. The table
 * is the only data and never changes.
 */
#include "screens/SelectFriendVC.h"

#include <algorithm>
#include <array>

#include "foundation/objects/ClassBuilder.h"
#include "screens/SearchFriendField.h"
#include "screens/SelectFriendCell.h"
#include "uikit/scrolling/CollectionViewFlowLayout.h"

namespace {

// One grid entry: the label text and the label's background as red, green and blue components,
// each between 0 and 1.
struct Friend {
    const char* name;
    float red;
    float green;
    float blue;
};

// The placeholder friends by grid position. The components are single-precision, as the
// colours were designed.
const std::array<Friend, 8> friends{{
    {"tovi", 1.0f, 1.0f / 255, 1.0f / 255},
    {"lurra", 0.70999175f, 0.28096926f, 0.59626281f},
    {"lurra", 50.0f / 255, 87.0f / 255, 26.0f / 255},
    {"lurra", 142.0f / 255, 90.0f / 255, 247.0f / 255},
    {"lurra", 184.0f / 255, 226.0f / 255, 151.0f / 255},
    {"lurra", 61.0f / 255, 172.0f / 255, 247.0f / 255},
    {"lurra", 243.0f / 255, 175.0f / 255, 34.0f / 255},
    {"lurra", 240.0f / 255, 127.0f / 255, 90.0f / 255},
}};

}  // namespace

uikit::StatusBarStyle SelectFriendVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void SelectFriendVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    // Locked once and held for the whole method, so the wiring and the layout act on the same
    // grid.
    auto grid = selectFriendCollectionView.lock();
    if (grid) {
        grid->setDelegate(weakAs<SelectFriendVC>());
        grid->setDataSource(weakAs<SelectFriendVC>());
    }
    if (auto container = searchTextView.lock()) {
        searchTextField = configureSearchField(*container, weakAs<SelectFriendVC>());
    }
    if (grid) {
        auto layout = uikit::CollectionViewFlowLayout::create();
        layout->setMinimumInteritemSpacing(5);
        layout->setMinimumLineSpacing(0);
        // A grid narrower than the gap gets items of no width rather than a negative one.
        const auto width =
            std::max(0.0, (grid->bounds().width() - layout->minimumInteritemSpacing()) * 0.5);
        // Example: a 325-point grid gives (325 - 5) * 0.5 = 160, so two 160-point items and the
        // 5-point gap fill a row exactly.
        layout->setItemSize({width, 80});
        grid->setCollectionViewLayout(layout);
    }
}

// The entry count, whatever the section.
std::size_t SelectFriendVC::numberOfItemsInSection(uikit::CollectionView&, std::size_t) {
    return friends.size();
}

std::shared_ptr<uikit::CollectionViewCell> SelectFriendVC::cellForItemAt(
    uikit::CollectionView& collectionView, const foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<SelectFriendCell>(
        collectionView.dequeueReusableCell("SelectFriendCell", indexPath));
    // A cell of another class, or one whose label outlet is gone, is returned as dequeued.
    auto label = cell ? cell->nameLabel.lock() : nullptr;
    // The bound check keeps an item beyond the table from reading past its end; such a cell keeps
    // whatever its earlier use set.
    if (label && indexPath.item() < friends.size()) {
        const Friend& item = friends[indexPath.item()];
        label->setText(item.name);
        label->setBackgroundColor(uikit::Color::withRGBA(item.red, item.green, item.blue, 1));
    }
    return cell;
}

foundation::ClassInfo SelectFriendVC::describeClass() {
    return foundation::ClassBuilder<SelectFriendVC>("SelectFriendVC", "UIViewController")
        .withCoder(
            [](foundation::Coder& c) { return ViewController::makeWithCoder<SelectFriendVC>(c); })
        .outlet("selectFriendCollectionView", &SelectFriendVC::selectFriendCollectionView)
        .outlet("searchTextView", &SelectFriendVC::searchTextView)
        .build();
}
