/*
 * Loads a storyboard whose table holds a prototype row, which itself contains a collection view
 * with its own prototype item. Checks that every dequeued row and item is a separate copy of its
 * prototype, with outlets and data source wired to that copy. SetUp registers the custom classes
 * and their outlets by name; load writes the storyboard text to a file in a temporary directory
 * and opens it. Laying out the controller's view makes the table ask the controller for rows, each
 * row feeds its own grid, and scrolling shows which rows are reused. A second test checks the
 * errors for misplaced or unnamed prototypes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"
#include "platform/support/TemporaryDirectory.h"
#include "uikit/RegisterClasses.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/scrolling/CollectionView.h"
#include "uikit/scrolling/CollectionViewCell.h"
#include "uikit/scrolling/CollectionViewDataSource.h"
#include "uikit/scrolling/CollectionViewDelegate.h"
#include "uikit/scrolling/TableView.h"
#include "uikit/scrolling/TableViewCell.h"
#include "uikit/scrolling/TableViewDataSource.h"
#include "uikit/scrolling/TableViewDelegate.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/storyboards/StoryboardError.h"

namespace {

using coregraphics::Rect;
using foundation::IndexPath;
using uikit::CollectionView;
using uikit::TableView;
using uikit::View;

class NameItem : public uikit::CollectionViewCell {
  public:
    // Outlets are weak pointers: they do not keep the views alive, and lock() gives null once the
    // views are gone.
    std::weak_ptr<View> name;
};

// A row holding a search container and a grid whose items come from the grid's own
// prototype; the storyboard makes the row the grid's data source.
class SectionCell : public uikit::TableViewCell, public uikit::CollectionViewDataSource {
  public:
    std::weak_ptr<View> searchView;
    std::weak_ptr<CollectionView> grid;
    int awakenings = 0;

    // Builds the search field once, as a row does when it loads from its prototype.
    void awakeFromNib() override {
        TableViewCell::awakeFromNib();
        ++awakenings;
        // searchView is already connected when awakeFromNib runs, so the lock finds the container;
        // at 335 wide it gets a field 315 wide at x 10.
        auto container = searchView.lock();
        container->addSubview(View::create(Rect(10, 0, container->bounds().width() - 20, 44)));
    }
    // Every grid has 8 items, more than its 160-high frame shows.
    std::size_t numberOfItemsInSection(CollectionView&, std::size_t) override { return 8; }
    std::shared_ptr<uikit::CollectionViewCell> cellForItemAt(CollectionView& view,
                                                             const IndexPath& indexPath) override {
        // NameItem is the reuse identifier of the grid's prototype in the storyboard; no class is
        // registered with the grid under it.
        return view.dequeueReusableCell("NameItem", indexPath);
    }
};

// A screen whose table the storyboard connects to it as data source and delegate.
class ListController : public uikit::ViewController,
                       public uikit::TableViewDataSource,
                       public uikit::TableViewDelegate {
  public:
    std::weak_ptr<TableView> table;

    // Five rows, of which only three fit at first.
    std::size_t numberOfRowsInSection(TableView&, std::size_t) override { return 5; }
    std::shared_ptr<uikit::TableViewCell> cellForRowAt(TableView& view, const IndexPath&) override {
        // SectionCell is the table prototype's reuse identifier; each call returns either a new
        // copy of the prototype or a reused row.
        return view.dequeueReusableCell("SectionCell");
    }
};

// The grid's dataSource outlet names the prototype row by its id, and in each copy it resolves to
// that copy's own row; the table's outlets name the scene id and resolve to the scene's
// controller.
const char* const listStoryboard = R"(
<storyboard initialScene="list">
  <scene id="list">
    <controller class="UIViewController" customClass="ListController">
      <view id="root" class="UIView">
        <property key="frame" type="rect" value="0 0 390 844"/>
        <view id="table" class="UITableView">
          <property key="frame" type="rect" value="0 0 390 800"/>
          <property key="rowHeight" type="number" value="353"/>
          <prototype id="cell" reuseIdentifier="SectionCell" class="UITableViewCell"
                     customClass="SectionCell">
            <property key="selectionStyle" type="number" value="0"/>
            <view id="search" class="UIView">
              <property key="frame" type="rect" value="20 10 335 44"/>
            </view>
            <view id="grid" class="UICollectionView">
              <property key="frame" type="rect" value="20 60 335 160"/>
              <property key="itemSize" type="size" value="165 80"/>
              <property key="minimumLineSpacing" type="number" value="0"/>
              <property key="minimumInteritemSpacing" type="number" value="5"/>
              <property key="sectionInset" type="insets" value="0 0 0 0"/>
              <property key="scrollDirection" type="number" value="0"/>
              <prototype reuseIdentifier="NameItem" customClass="NameItem">
                <view id="name" class="UIView"/>
                <outlet property="name" destination="name"/>
              </prototype>
              <outlet property="dataSource" destination="cell"/>
            </view>
            <outlet property="searchView" destination="search"/>
            <outlet property="grid" destination="grid"/>
          </prototype>
          <outlet property="dataSource" destination="list"/>
          <outlet property="delegate" destination="list"/>
        </view>
      </view>
      <outlet property="table" destination="table"/>
    </controller>
  </scene>
</storyboard>)";

class PrototypeCellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uikit::registerClasses();
        auto& registry = foundation::ClassRegistry::shared();
        // Each outlet name matches an outlet property in the storyboard and maps to the member it
        // fills.
        registry.registerClass(
            foundation::ClassBuilder<NameItem>("NameItem", "UICollectionViewCell")
                .outlet("name", &NameItem::name)
                .build());
        registry.registerClass(
            foundation::ClassBuilder<SectionCell>("SectionCell", "UITableViewCell")
                .outlet("searchView", &SectionCell::searchView)
                .outlet("grid", &SectionCell::grid)
                .build());
        registry.registerClass(
            foundation::ClassBuilder<ListController>("ListController", "UIViewController")
                .outlet("table", &ListController::table)
                .build());
    }

    std::shared_ptr<uikit::Storyboard> load(const std::string& xml) {
        // The counter gives each loaded storyboard its own file name, so a second load in one test
        // does not overwrite the first.
        auto file = directory.path() / ("Test" + std::to_string(loaded++) + ".storyboard");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before fromFile reads it.
        std::ofstream(file) << xml;
        return uikit::Storyboard::fromFile(file, "Test");
    }

    testsupport::TemporaryDirectory directory;
    int loaded = 0;
};

TEST_F(PrototypeCellTest, EachCellIsAFreshGraphOfItsPrototypeWithItsOwnOutlets) {
    auto controller = std::dynamic_pointer_cast<ListController>(
        load(listStoryboard)->instantiateInitialViewController());
    ASSERT_NE(controller, nullptr);
    // Layout makes the table ask for the rows in view, and each row's grid ask for its items.
    controller->view()->layoutIfNeeded();
    auto table = controller->table.lock();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->dataSource(), controller);
    EXPECT_EQ(table->delegate(), controller);
    EXPECT_EQ(table->rowHeight(), 353);

    // Rows start at 0, 353 and 706, all above 800; the fourth would start at 1059.
    auto cells = table->visibleCells();
    ASSERT_EQ(cells.size(), 3u) << "rows of 353 in a table 800 high";
    std::set<std::shared_ptr<View>> searchViews;
    for (std::size_t row = 0; row < cells.size(); ++row) {
        auto cell = std::dynamic_pointer_cast<SectionCell>(cells[row]);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->frame(), Rect(0, 353 * static_cast<double>(row), 390, 353));
        EXPECT_EQ(cell->reuseIdentifier(), "SectionCell");
        EXPECT_EQ(cell->selectionStyle(), uikit::TableViewCell::SelectionStyle::none);
        // awakeFromNib ran exactly once for each row, when the row was built from the prototype.
        EXPECT_EQ(cell->awakenings, 1);
        auto search = cell->searchView.lock();
        ASSERT_NE(search, nullptr);
        // Views from the prototype end up inside the row's contentView.
        EXPECT_EQ(search->superview(), cell->contentView());
        // The single subview is the field that awakeFromNib added.
        EXPECT_EQ(search->subviews().size(), 1u);
        searchViews.insert(search);

        auto grid = cell->grid.lock();
        ASSERT_NE(grid, nullptr);
        // Each grid's data source is the row that contains it.
        EXPECT_EQ(grid->dataSource(), cell);
        const auto& layout = *grid->collectionViewLayout();
        EXPECT_EQ(layout.itemSize(), (coregraphics::Size{165, 80}));
        EXPECT_EQ(layout.minimumLineSpacing(), 0);
        EXPECT_EQ(layout.minimumInteritemSpacing(), 5);
        auto items = grid->visibleCells();
        ASSERT_EQ(items.size(), 4u) << "two lines of two items in a grid 160 high";
        // The second item starts after the first item's 165 plus the 5 of spacing.
        EXPECT_EQ(items[1]->frame(), Rect(170, 0, 165, 80));
        auto item = std::dynamic_pointer_cast<NameItem>(items[3]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->reuseIdentifier(), "NameItem");
        EXPECT_EQ(item->name.lock()->superview(), item->contentView());
    }
    EXPECT_EQ(searchViews.size(), 3u) << "every cell has outlets of its own";

    // Rows 3 and 4 reuse two of the rows that scrolled away, which keep their one field.
    table->setContentOffset({0, 3 * 353});
    auto scrolled = table->visibleCells();
    ASSERT_EQ(scrolled.size(), 2u);
    for (const auto& row : scrolled) {
        auto cell = std::dynamic_pointer_cast<SectionCell>(row);
        EXPECT_NE(std::find(cells.begin(), cells.end(), row), cells.end());
        // Reuse does not run awakeFromNib again, so each row still has the single field it got
        // when first built.
        EXPECT_EQ(cell->awakenings, 1);
        EXPECT_EQ(cell->searchView.lock()->subviews().size(), 1u);
    }
}

TEST_F(PrototypeCellTest, MisplacedOrUnnamedPrototypesAreClearErrors) {
    struct Case {
        const char* element;
        const char* message;
    };
    const Case cases[] = {
        {R"(<view class="UIView"><prototype reuseIdentifier="Cell"/></view>)",
         "The prototype cell 'Cell' is in a UIView, which is not a table or collection view"},
        {R"(<view class="UITableView"><prototype class="UITableViewCell"/></view>)",
         "A prototype cell in UITableView has no reuseIdentifier"},
    };
    for (const Case& c : cases) {
        // Each case wraps its element in a minimal scene and gets its own file from load.
        auto storyboard = load(std::string(R"(<storyboard initialScene="s"><scene id="s">
            <controller class="UIViewController">)") +
                               c.element + "</controller></scene></storyboard>");
        // load sits outside the try, so reading the file must succeed; the error has to come from
        // instantiating the controller.
        try {
            storyboard->instantiateInitialViewController();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const uikit::StoryboardError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
