/*
 * Checks the select-friend screen: a 335-wide grid served by the screen shows eight 165-by-80
 * items in two columns. Each item's name label must carry the expected text and background colour,
 * while the cell itself has none. A search field must sit in the search container. The second test
 * shrinks the grid so cells are reused on scrolling and after reloadData, and expects each cell to
 * be rewritten for its new item.
 */
#include <gtest/gtest.h>

#include "app/support/AppEnvironment.h"
#include "screens/SelectFriendCell.h"
#include "screens/SelectFriendVC.h"
#include "uikit/views/ImageView.h"

namespace {

using coregraphics::Rect;
using foundation::IndexPath;
using testsupport::AppEnvironment;
using uikit::Color;

struct Expected {
    std::string name;
    Color colour;
};

// Components of n/255 are single-precision quotients.
Color bytes(int red, int green, int blue) {
    return Color::withRGBA(static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                           static_cast<float>(blue) / 255.0f, 1);
}

// Entries are indexed by item number, and only item 0 is named tovi. The second entry gives its
// components directly rather than through bytes.
const Expected expected[] = {
    {"tovi", Color::withRGBA(1.0f, 1.0f / 255.0f, 1.0f / 255.0f, 1)},
    {"lurra", Color::withRGBA(0.70999175f, 0.28096926f, 0.59626281f, 1)},
    {"lurra", bytes(50, 87, 26)},
    {"lurra", bytes(142, 90, 247)},
    {"lurra", bytes(184, 226, 151)},
    {"lurra", bytes(61, 172, 247)},
    {"lurra", bytes(243, 175, 34)},
    {"lurra", bytes(240, 127, 90)},
};

void expectItem(const std::shared_ptr<uikit::CollectionViewCell>& item, std::size_t index) {
    auto cell = std::dynamic_pointer_cast<SelectFriendCell>(item);
    ASSERT_NE(cell, nullptr) << index;
    auto label = cell->nameLabel.lock();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), expected[index].name) << index;
    EXPECT_EQ(label->backgroundColor(), expected[index].colour) << index;
    // nullopt means no background colour was set on the cell.
    EXPECT_EQ(cell->backgroundColor(), std::nullopt) << "the colour goes on the label";
}

TEST(SelectFriendVCTest, EightItemsOf165By80InTwoColumnsWithTheirNamesAndColours) {
    AppEnvironment environment;
    auto screen = AppEnvironment::loadScene<SelectFriendVC>("selectFriend");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
    auto grid = screen->selectFriendCollectionView.lock();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->bounds().width(), 335);
    EXPECT_EQ(grid->dataSource(), screen);
    EXPECT_EQ(grid->delegate(), screen);
    EXPECT_EQ(grid->numberOfSections(), 1u);

    auto items = grid->visibleCells();
    ASSERT_EQ(items.size(), 8u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Even items sit at x 0 and odd ones at 170, with a 5-point gap, since 165 + 5 + 165 =
        // 335, the grid's width. Item i sits on row i / 2, 80 points per row.
        EXPECT_EQ(items[i]->frame(), Rect(i % 2 == 0 ? 0 : 170, 80.0 * (i / 2), 165, 80)) << i;
        expectItem(items[i], i);
    }

    auto field = screen->searchTextField;
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->superview(), screen->searchTextView.lock());
    EXPECT_EQ(field->frame(), Rect(10, 0, 315, 44));
    // The screen itself is the field's delegate.
    EXPECT_EQ(field->delegate(), screen);
    EXPECT_EQ(field->placeholder(), "Search Friend");
}

TEST(SelectFriendVCTest, ReusedItemsAreRewrittenForTheirNewItem) {
    AppEnvironment environment;
    auto screen = AppEnvironment::loadScene<SelectFriendVC>("selectFriend");
    ASSERT_NE(screen, nullptr);
    auto grid = screen->selectFriendCollectionView.lock();
    ASSERT_EQ(grid->visibleCells().size(), 8u);

    // Rows of 80 in a grid 400 high: scrolled down 160, items 0 to 3 leave and their cells
    // come back for the items that follow.
    grid->setFrame(Rect(27.5, 170, 335, 160));
    auto top = grid->visibleCells();
    ASSERT_EQ(top.size(), 4u);
    grid->setContentOffset({0, 160});
    auto bottom = grid->indexPathsForVisibleItems();
    ASSERT_EQ(bottom.size(), 4u);
    for (const IndexPath& indexPath : bottom) {
        auto cell = grid->cellForItem(indexPath);
        // Each cell now showing items 4 to 7 must be one of the four first shown, so it is a
        // reused cell.
        EXPECT_NE(std::find(top.begin(), top.end(), cell), top.end()) << "reused";
        expectItem(cell, indexPath.item());
    }
    // After reloadData every visible cell must still show the name and colour of its own item.
    grid->reloadData();
    for (const IndexPath& indexPath : grid->indexPathsForVisibleItems()) {
        expectItem(grid->cellForItem(indexPath), indexPath.item());
    }
}

}  // namespace
