/*
 * Checks CollectionView and its flow layout: where items go for given sizes, spacings, insets and
 * scroll directions; how the delegate's answers override the layout's own measures; which cells
 * exist and are reused while scrolling; selection by tap; and the error for an unknown reuse
 * identifier. Items is the data source and, when set as delegate, also supplies flow-layout
 * measures. The fixture registers ProbeItem by name and binds it to the identifier Item, so every
 * cell Items dequeues is a ProbeItem tagged with its item number. frames() forces layout and reads
 * each item's frame from the layout attributes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/InternalInconsistencyException.h"
#include "uikit/RegisterClasses.h"
#include "uikit/scrolling/CollectionView.h"
#include "uikit/scrolling/CollectionViewCell.h"
#include "uikit/scrolling/CollectionViewDataSource.h"
#include "uikit/scrolling/CollectionViewDelegateFlowLayout.h"
#include "uikit/scrolling/CollectionViewFlowLayout.h"

namespace {

using coregraphics::CGFloat;
using coregraphics::EdgeInsets;
using coregraphics::Rect;
using coregraphics::Size;
using foundation::IndexPath;
using uikit::CollectionView;
using uikit::CollectionViewCell;
using uikit::CollectionViewFlowLayout;
using ScrollDirection = CollectionViewFlowLayout::ScrollDirection;

class ProbeItem : public CollectionViewCell {
  public:
    // Counts prepareForReuse calls, so the scroll test can tell a reused cell from a new one.
    int reuses = 0;
    void prepareForReuse() override {
        CollectionViewCell::prepareForReuse();
        ++reuses;
    }
};

// Items per section, and the flow-layout measures a screen may answer for single items
// and sections.
class Items : public uikit::CollectionViewDataSource,
              public uikit::CollectionViewDelegateFlowLayout {
  public:
    std::vector<std::size_t> itemsPerSection;
    // Per-item size; an item for which it returns nullopt keeps the layout's itemSize.
    std::function<std::optional<Size>(const IndexPath&)> size;
    std::optional<EdgeInsets> inset;
    std::optional<CGFloat> lineSpacing;
    // Index paths reported by didSelectItemAt, in order.
    std::vector<IndexPath> selected;

    std::size_t numberOfSections(CollectionView&) override { return itemsPerSection.size(); }
    std::size_t numberOfItemsInSection(CollectionView&, std::size_t section) override {
        return itemsPerSection[section];
    }
    std::shared_ptr<CollectionViewCell> cellForItemAt(CollectionView& view,
                                                      const IndexPath& indexPath) override {
        auto cell = view.dequeueReusableCell("Item", indexPath);
        // The tag records the item number, which the scroll test reads back to see which item a
        // reused cell now shows.
        cell->setTag(static_cast<int>(indexPath.item()));
        return cell;
    }
    std::optional<Size> sizeForItemAt(CollectionView&, CollectionViewFlowLayout&,
                                      const IndexPath& indexPath) override {
        // With no size function set, every item answers nullopt.
        return size ? size(indexPath) : std::nullopt;
    }
    std::optional<EdgeInsets> insetForSectionAt(CollectionView&, CollectionViewFlowLayout&,
                                                std::size_t) override {
        return inset;
    }
    std::optional<CGFloat> minimumLineSpacingForSectionAt(CollectionView&,
                                                          CollectionViewFlowLayout&,
                                                          std::size_t) override {
        return lineSpacing;
    }
    void didSelectItemAt(CollectionView&, const IndexPath& indexPath) override {
        selected.push_back(indexPath);
    }
};

class CollectionViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uikit::registerClasses();
        foundation::ClassRegistry::shared().registerClass(
            foundation::ClassBuilder<ProbeItem>("ProbeItem", "UICollectionViewCell").build());
        // Binds the reuse identifier Item to the class just registered under the name ProbeItem.
        collection->registerClass("ProbeItem", "Item");
        collection->setDataSource(items);
    }

    // Every item's frame, section by section.
    std::vector<std::vector<Rect>> frames() {
        // Layout first, so the frames reflect the current frame, layout and data.
        collection->layoutIfNeeded();
        std::vector<std::vector<Rect>> result;
        for (std::size_t s = 0; s < collection->numberOfSections(); ++s) {
            auto& section = result.emplace_back();
            for (std::size_t i = 0; i < collection->numberOfItems(s); ++i) {
                // IndexPath::forItem takes the item first, then the section.
                section.push_back(collection->collectionViewLayout()
                                      ->layoutAttributesForItem(IndexPath::forItem(i, s))
                                      ->frame);
            }
        }
        return result;
    }

    std::shared_ptr<Items> items = std::make_shared<Items>();
    // 335 by 600 by default; the layout test changes the frame for each case.
    std::shared_ptr<CollectionView> collection = CollectionView::create(Rect(0, 0, 335, 600));
};

TEST_F(CollectionViewTest, TheFlowLayoutFillsLinesJustifiesFullOnesAndStacksSections) {
    struct Case {
        const char* name;
        Size bounds;
        Size itemSize;
        CGFloat interitem;
        CGFloat line;
        EdgeInsets inset;
        ScrollDirection direction;
        std::vector<std::size_t> items;
        std::vector<std::vector<Rect>> frames;
        Size contentSize;
    };
    const Case cases[] = {
        {"two columns that fill the width exactly",
         {335, 600},
         {165, 80},
         5,
         0,
         {},
         ScrollDirection::vertical,
         {4},
         {{{0, 0, 165, 80}, {170, 0, 165, 80}, {0, 80, 165, 80}, {170, 80, 165, 80}}},
         {335, 160}},
        {"one column: a lone item of a full line is centred, the last line's is not",
         {335, 600},
         {165, 80},
         10,
         10,
         {},
         ScrollDirection::vertical,
         {3},
         {{{85, 0, 165, 80}, {85, 90, 165, 80}, {0, 180, 165, 80}}},
         {335, 260}},
        {"three columns inside insets: full lines spread, the last keeps the minimum spacing",
         {340, 600},
         {100, 50},
         5,
         10,
         {10, 10, 20, 10},
         ScrollDirection::vertical,
         {5},
         {{{10, 10, 100, 50},
           {120, 10, 100, 50},
           {230, 10, 100, 50},
           {10, 70, 100, 50},
           {115, 70, 100, 50}}},
         {340, 140}},
        {"sections follow each other, each inside its insets; an empty one keeps its insets",
         {200, 600},
         {90, 40},
         10,
         5,
         {5, 0, 5, 0},
         ScrollDirection::vertical,
         {3, 0, 1},
         {{{0, 5, 90, 40}, {110, 5, 90, 40}, {0, 50, 90, 40}}, {}, {{0, 110, 90, 40}}},
         {200, 155}},
        {"horizontal scrolling fills columns downwards and adds columns to the right",
         {600, 200},
         {50, 90},
         10,
         5,
         {0, 8, 0, 0},
         ScrollDirection::horizontal,
         {5},
         {{{8, 0, 50, 90}, {8, 110, 50, 90}, {63, 0, 50, 90}, {63, 110, 50, 90}, {118, 0, 50, 90}}},
         {168, 200}},
    };
    // In the first case, 165 + 5 + 165 = 335 fits two per line exactly. In the second, 165 + 10 +
    // 165 = 340 does not fit, so a full line's lone item is centred at (335 - 165) / 2 = 85, while
    // the last line's item starts at 0; lines sit at 0, 90 and 180, for a height of 260.
    for (const Case& c : cases) {
        // In the third case the insets read top, left, bottom, right: 320 of free width holds
        // three items with 10 to spare, spread over two gaps of 10 each (x 10, 120, 230); the last
        // line keeps 5 (x 10, 115); the height is 70 + 50 + 20 = 140.
        auto layout = CollectionViewFlowLayout::create();
        layout->setItemSize(c.itemSize);
        layout->setMinimumInteritemSpacing(c.interitem);
        layout->setMinimumLineSpacing(c.line);
        layout->setSectionInset(c.inset);
        layout->setScrollDirection(c.direction);
        // In the fourth case, section 0 ends at 50 + 40 + 5 = 95, the empty section adds its 5 + 5
        // of inset to reach 105, and section 2 starts 5 later at 110 and ends at 155.
        collection->setCollectionViewLayout(layout);
        // In the fifth case, two 90-high items plus 10 fit the 200 height, and the spare 10 widens
        // the gap to 20 (y 0, 110). Columns start at 8, 63 and 118, so the content width is 118 +
        // 50 = 168.
        collection->setFrame(Rect({}, c.bounds));
        items->itemsPerSection = c.items;
        // Reloads after the counts change, so the new items are read.
        collection->reloadData();
        EXPECT_EQ(frames(), c.frames) << c.name;
        EXPECT_EQ(collection->contentSize(), c.contentSize) << c.name;
    }
}

TEST_F(CollectionViewTest, TheDelegatesAnswersOverrideTheLayoutsMeasures) {
    // Items is also the delegate here, so its size, inset and spacing answers reach the layout.
    collection->setDelegate(items);
    items->itemsPerSection = {3};
    items->size = [](const IndexPath& p) -> std::optional<Size> {
        if (p.item() == 1) {
            return Size{100, 60};
        }
        return std::nullopt;
    };
    items->inset = EdgeInsets{0, 20, 0, 20};
    // With line spacing 0, the second line starts right at the first line's 60.
    items->lineSpacing = 0;
    auto layout = collection->collectionViewLayout();
    layout->setItemSize({100, 40});
    layout->setMinimumInteritemSpacing(5);
    // 245 wide less 20 + 20 of inset leaves 205, which fits 100 + 5 + 100 exactly, so items 0 and
    // 1 share a line with no spare space; item 0 sits (60 - 40) / 2 = 10 down.
    collection->setFrame(Rect(0, 0, 245, 600));
    // The narrower item sits centred across its line, which is as thick as the thicker one.
    EXPECT_EQ(frames(), (std::vector<std::vector<Rect>>{
                            {{20, 10, 100, 40}, {125, 0, 100, 60}, {20, 60, 100, 40}}}));
}

TEST_F(CollectionViewTest, OnlyItemsInViewHaveCellsAndScrolledOutCellsAreReused) {
    // The two-column grid of 165 by 80 items, two lines of it on show at a time.
    items->itemsPerSection = {8};
    auto layout = collection->collectionViewLayout();
    layout->setItemSize({165, 80});
    layout->setMinimumInteritemSpacing(5);
    layout->setMinimumLineSpacing(0);
    collection->setFrame(Rect(0, 0, 335, 160));

    auto shown = collection->visibleCells();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(collection->indexPathsForVisibleItems().back(), IndexPath::forItem(3, 0));
    // The cells made for the first screen, kept to compare with those shown after scrolling.
    const std::set<std::shared_ptr<CollectionViewCell>> made(shown.begin(), shown.end());

    collection->setContentOffset({0, 160});
    auto scrolled = collection->visibleCells();
    ASSERT_EQ(scrolled.size(), 4u);
    EXPECT_EQ(std::set(scrolled.begin(), scrolled.end()), made) << "no new cell is made";
    for (std::size_t i = 0; i < scrolled.size(); ++i) {
        auto item = std::dynamic_pointer_cast<ProbeItem>(scrolled[i]);
        ASSERT_NE(item, nullptr);
        // visibleCells come in item order, and each cell was reused once and retagged for its new
        // item.
        EXPECT_EQ(item->tag(), static_cast<int>(4 + i));
        EXPECT_EQ(item->reuses, 1);
        EXPECT_EQ(item->superview(), collection);
    }
    EXPECT_EQ(collection->cellForItem(IndexPath::forItem(7, 0))->frame(), Rect(170, 240, 165, 80));
    // Item 0 is out of view, so it has no cell.
    EXPECT_EQ(collection->cellForItem(IndexPath::forItem(0, 0)), nullptr);
}

TEST_F(CollectionViewTest, ATapSelectsTheItemAndTellsTheDelegate) {
    collection->setDelegate(items);
    items->itemsPerSection = {3};
    // With the default 335 by 600 frame all three items are in view, so each has a cell to check.
    collection->tapItem(IndexPath::forItem(2, 0));
    EXPECT_EQ(items->selected, std::vector{IndexPath::forItem(2, 0)});
    EXPECT_EQ(collection->indexPathsForSelectedItems(), std::vector{IndexPath::forItem(2, 0)});
    EXPECT_TRUE(collection->cellForItem(IndexPath::forItem(2, 0))->isSelected());
    // The tap on item 0 leaves item 2 no longer selected.
    collection->tapItem(IndexPath::forItem(0, 0));
    EXPECT_FALSE(collection->cellForItem(IndexPath::forItem(2, 0))->isSelected());
}

TEST_F(CollectionViewTest, AnUnregisteredIdentifierIsAClearError) {
    try {
        // Only Item was registered with this collection, never Friend.
        collection->dequeueReusableCell("Friend", IndexPath::forItem(0, 0));
        ADD_FAILURE() << "no error";
    } catch (const foundation::InternalInconsistencyException& error) {
        EXPECT_STREQ(error.what(),
                     "could not dequeue a view of kind: UICollectionElementKindCell with "
                     "identifier Friend - must register a nib or a class for the identifier or "
                     "connect a prototype cell in a storyboard");
    }
}

}  // namespace
