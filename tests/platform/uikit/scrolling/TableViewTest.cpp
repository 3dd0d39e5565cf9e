/*
 * Tests a table view driven by one object that is both its data source and its delegate. It checks
 * how rows stack by height, that only rows in view hold cells and that scrolled-out cells are
 * reused, and that cells come from a registered nib or class. It also checks that misuse raises
 * clear errors and that taps and finger drags select or scroll. The fixture registers the uikit
 * classes and a probe cell class, writes two nibs into a temporary bundle, points the main bundle
 * at it and then wires the shared Rows object into the table. The probe cell counts its wakes and
 * reuses, so a test can tell a fresh cell from a recycled one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/InternalInconsistencyException.h"
#include "foundation/storage/Bundle.h"
#include "platform/support/TemporaryDirectory.h"
#include "uikit/RegisterClasses.h"
#include "uikit/input/PointerInput.h"
#include "uikit/scrolling/TableView.h"
#include "uikit/scrolling/TableViewCell.h"
#include "uikit/scrolling/TableViewDataSource.h"
#include "uikit/scrolling/TableViewDelegate.h"
#include "uikit/storyboards/Nib.h"

namespace {

using coregraphics::CGFloat;
using coregraphics::Rect;
using foundation::IndexPath;
using uikit::TableView;
using uikit::TableViewCell;
using uikit::TableViewDataSource;
using uikit::View;

// A cell that builds a badge of its own when it wakes from its nib, as app cells build their
// content once, and counts how often the table hands it out again.
class ProbeCell : public TableViewCell {
  public:
    // Filled by the nib's "title" outlet. It stays expired for a cell made from the class alone,
    // as CellsComeFromARegisteredNibOrClass expects.
    std::weak_ptr<View> title;
    // Counts awakeFromNib calls: 1 for a nib-made cell, 0 for a class-made one. A recycled cell
    // must not wake again.
    int awakenings = 0;
    int reuses = 0;

    void awakeFromNib() override {
        TableViewCell::awakeFromNib();
        ++awakenings;
        // Adds one badge per wake. If a reused cell woke a second time its content view would hold
        // three subviews instead of the title and one badge.
        contentView()->addSubview(View::create(Rect(250, 0, 20, 20)));
    }
    void prepareForReuse() override {
        TableViewCell::prepareForReuse();
        // Counted so a test can check that a cell scrolled out and handed back was prepared
        // exactly once.
        ++reuses;
    }
};

// Rows and their heights, as an app's screen answers them; each cell it hands out carries
// its row in its tag.
class Rows : public TableViewDataSource, public uikit::TableViewDelegate {
  public:
    // One entry per section, giving that section's row count. The default is a single section of
    // three rows, and numberOfRowsInSection indexes it without a check.
    std::vector<std::size_t> rowsPerSection{3};
    // When empty, heightForRowAt answers automaticDimension, so the table's own rowHeight decides.
    std::function<CGFloat(const IndexPath&)> height;
    // The identifier the data source dequeues with. The misuse test sets it to an unregistered one
    // to force an error during layout.
    std::string identifier = "Probe";
    // Records every cellForRowAt request, so a test can count how many cells the table asked for.
    // For example, three at first plus three after scrolling by three rows gives 6.
    std::vector<IndexPath> asked;
    std::vector<IndexPath> selected;

    std::size_t numberOfSections(TableView&) override { return rowsPerSection.size(); }
    std::size_t numberOfRowsInSection(TableView&, std::size_t section) override {
        return rowsPerSection[section];
    }
    std::shared_ptr<TableViewCell> cellForRowAt(TableView& table,
                                                const IndexPath& indexPath) override {
        asked.push_back(indexPath);
        // Dequeuing with an index path throws for an unregistered identifier, unlike the form
        // without one. It also hands back a cell sized to the row.
        auto cell = table.dequeueReusableCell(identifier, indexPath);
        // The tag carries only the row, not the section, which lets a test see which row a
        // recycled cell now shows.
        cell->setTag(static_cast<int>(indexPath.row()));
        return cell;
    }
    CGFloat heightForRowAt(TableView&, const IndexPath& indexPath) override {
        // automaticDimension here means "use the table's rowHeight", as the first test's cases
        // show.
        return height ? height(indexPath) : TableView::automaticDimension;
    }
    void didSelectRowAt(TableView&, const IndexPath& indexPath) override {
        selected.push_back(indexPath);
    }
};

class TableViewTest : public ::testing::Test {
  protected:
    // The uikit classes are registered first, so the superclass name UITableViewCell given to the
    // probe builder is already known.
    void SetUp() override {
        uikit::registerClasses();
        // Binding the outlet name "title" to the member lets the nib's outlet element fill
        // ProbeCell::title.
        foundation::ClassRegistry::shared().registerClass(
            foundation::ClassBuilder<ProbeCell>("ProbeCell", "UITableViewCell")
                .outlet("title", &ProbeCell::title)
                .build());
        // Nib::named looks for nibs in the "nibs" folder of the main bundle, so both files go
        // there.
        std::filesystem::create_directories(bundle.path() / "nibs");
        std::ofstream(bundle.path() / "nibs" / "ProbeCell.nib") << R"(
<nib>
  <view id="cell" class="UITableViewCell" customClass="ProbeCell">
    <view id="title" class="UIView">
      <property key="frame" type="rect" value="16 0 200 20"/>
    </view>
    <outlet property="title" destination="title"/>
  </view>
</nib>)";
        // This nib has two top-level objects, which the misuse test uses to get the "exactly one
        // top level object" error.
        std::ofstream(bundle.path() / "nibs" / "TwoViews.nib")
            << R"(<nib><view class="UITableViewCell"/><view class="UIView"/></nib>)";
        // The bundle must point here before any Nib::named call. TearDown resets it so that later
        // tests do not look in this directory.
        foundation::Bundle::setMainResourcePath(bundle.path());
        // The same shared Rows serves as both data source and delegate. The fixture's shared_ptr
        // keeps it alive for the table.
        table->setDataSource(rows);
        table->setDelegate(rows);
    }
    void TearDown() override { foundation::Bundle::setMainResourcePath({}); }

    // Collects the frames of the visible cells in the order the table returns them, for comparison
    // with the expected stacked rectangles.
    std::vector<Rect> visibleFrames() {
        std::vector<Rect> frames;
        for (const auto& cell : table->visibleCells()) {
            frames.push_back(cell->frame());
        }
        return frames;
    }

    testsupport::TemporaryDirectory bundle;
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    // At 1000 points tall, every row in the first test's cases fits and is visible at once.
    std::shared_ptr<TableView> table = TableView::create(Rect(0, 0, 300, 1000));
};

// Each case reloads and checks that rows stack top to bottom at the full width of 300. In
// "delegate for one row", row 1 is 100 tall at y 60, so row 2 starts at 160. In "sections follow
// each other", the empty section adds nothing and section 2's row sits at y 100 with height 30.
// The content height equals the last frame's maxY.
TEST_F(TableViewTest, RowsStackWithTheDelegatesHeightsElseTheRowHeight) {
    struct Case {
        const char* name;
        std::vector<std::size_t> rows;
        CGFloat rowHeight;
        std::function<CGFloat(const IndexPath&)> height;
        std::vector<Rect> frames;
    };
    const Case cases[] = {
        {"rowHeight", {3}, 60, nullptr, {{0, 0, 300, 60}, {0, 60, 300, 60}, {0, 120, 300, 60}}},
        {"delegate for one row",
         {3},
         60,
         [](const IndexPath& p) { return p.row() == 1 ? 100 : TableView::automaticDimension; },
         {{0, 0, 300, 60}, {0, 60, 300, 100}, {0, 160, 300, 60}}},
        {"sections follow each other",
         {2, 0, 1},
         50,
         [](const IndexPath& p) { return p.section() == 2 ? 30 : TableView::automaticDimension; },
         {{0, 0, 300, 50}, {0, 50, 300, 50}, {0, 100, 300, 30}}},
        {"automatic rowHeight",
         {2},
         TableView::automaticDimension,
         nullptr,
         {{0, 0, 300, 44}, {0, 44, 300, 44}}},
    };
    // Registering a class rather than the nib suffices here, since only frames are checked.
    table->registerClass("ProbeCell", "Probe");
    for (const Case& c : cases) {
        rows->rowsPerSection = c.rows;
        rows->height = c.height;
        table->setRowHeight(c.rowHeight);
        // A reload is needed because the row counts, heights and rowHeight changed since the
        // previous case.
        table->reloadData();
        EXPECT_EQ(table->numberOfSections(), c.rows.size()) << c.name;
        EXPECT_EQ(visibleFrames(), c.frames) << c.name;
        EXPECT_EQ(table->contentSize().height, c.frames.back().maxY()) << c.name;
        EXPECT_EQ(table->rectForRow(IndexPath::forRow(0, 0)), c.frames.front()) << c.name;
    }
}

// With a 250-point window and 100-point rows, rows 0 to 2 are visible, and row 2 is only partly
// visible. Scrolling to 300 shows rows 3 to 5 using the same three cells.
TEST_F(TableViewTest, OnlyRowsInViewHaveCellsAndScrolledOutCellsAreReusedAsTheyWere) {
    rows->rowsPerSection = {10};
    table->setFrame(Rect(0, 0, 300, 250));
    table->setRowHeight(100);
    table->registerNib(uikit::Nib::named("ProbeCell"), "Probe");

    auto shown = table->visibleCells();
    ASSERT_EQ(
        table->indexPathsForVisibleRows(),
        (std::vector{IndexPath::forRow(0, 0), IndexPath::forRow(1, 0), IndexPath::forRow(2, 0)}));
    const std::set<std::shared_ptr<TableViewCell>> made(shown.begin(), shown.end());
    for (const auto& cell : shown) {
        EXPECT_EQ(cell->superview(), table);
    }

    table->setContentOffset({0, 300});
    auto scrolled = table->visibleCells();
    ASSERT_EQ(scrolled.size(), 3u);
    // Compared as sets, because only the identity of the cells matters, not their order.
    EXPECT_EQ(std::set(scrolled.begin(), scrolled.end()), made) << "no new cell is made";
    for (std::size_t i = 0; i < scrolled.size(); ++i) {
        auto cell = std::dynamic_pointer_cast<ProbeCell>(scrolled[i]);
        ASSERT_NE(cell, nullptr);
        // Frames are in content coordinates, so row 3 begins at y 300.
        EXPECT_EQ(cell->frame(), Rect(0, 300 + 100 * static_cast<CGFloat>(i), 300, 100));
        EXPECT_EQ(cell->tag(), static_cast<int>(3 + i));
        EXPECT_EQ(cell->reuses, 1);
        // One reuse and still one wake: reuse does not instantiate the nib again, so the badge
        // count stays at one.
        EXPECT_EQ(cell->awakenings, 1);
        EXPECT_EQ(cell->contentView()->subviews().size(), 2u) << "the title and the one badge";
        EXPECT_TRUE(cell->title.lock()->isDescendantOfView(*cell));
    }
    // Three requests at first plus three for rows 3 to 5 after the scroll.
    EXPECT_EQ(rows->asked.size(), 6u);

    // A row that only touches the visible part from below is not shown.
    table->setContentOffset({0, 50});
    // At offset 50 the visible span is 50 to 300. Row 3 starts exactly at 300, so row 2 is the
    // last one shown.
    EXPECT_EQ(table->indexPathsForVisibleRows().back(), IndexPath::forRow(2, 0));
    EXPECT_EQ(table->cellForRow(IndexPath::forRow(3, 0)), nullptr);
    // Scrolling back hands row 0 a cell again, at its content position.
    EXPECT_EQ(table->cellForRow(IndexPath::forRow(0, 0))->frame(), Rect(0, 0, 300, 100));
}

// Both cases register under "Probe", so the class registration replaces the nib one. Each case
// dequeues once without and once with an index path.
TEST_F(TableViewTest, CellsComeFromARegisteredNibOrClass) {
    struct Case {
        const char* name;
        std::function<void()> registerCell;
        int awakenings;
        bool hasTitle;
    };
    const Case cases[] = {
        {"nib", [&] { table->registerNib(uikit::Nib::named("ProbeCell"), "Probe"); }, 1, true},
        {"class", [&] { table->registerClass("ProbeCell", "Probe"); }, 0, false},
    };
    for (const Case& c : cases) {
        c.registerCell();
        for (auto cell : {table->dequeueReusableCell("Probe"),
                          table->dequeueReusableCell("Probe", IndexPath::forRow(1, 0))}) {
            auto probe = std::dynamic_pointer_cast<ProbeCell>(cell);
            ASSERT_NE(probe, nullptr) << c.name;
            EXPECT_EQ(probe->reuseIdentifier(), "Probe") << c.name;
            EXPECT_EQ(probe->awakenings, c.awakenings) << c.name;
            EXPECT_EQ(!probe->title.expired(), c.hasTitle) << c.name;
            if (c.hasTitle) {
                EXPECT_EQ(probe->title.lock()->superview(), probe->contentView()) << c.name;
            }
        }
        // With no rowHeight set, rows default to 44, so row 1 spans y 44 to 88.
        EXPECT_EQ(table->dequeueReusableCell("Probe", IndexPath::forRow(1, 0))->frame(),
                  Rect(0, 44, 300, 44))
            << c.name << ": a cell for a row comes sized to it";
    }
    // Without an index path an unregistered identifier gives null. The index-path form throws
    // instead, as the next test shows.
    EXPECT_EQ(table->dequeueReusableCell("Nowhere"), nullptr);
}

// Each misuse must throw InternalInconsistencyException whose message contains the expected text.
// A misuse that returns normally is recorded as a failure.
TEST_F(TableViewTest, MisusesAreClearErrors) {
    struct Case {
        std::function<void()> misuse;
        std::string message;
    };
    const Case cases[] = {
        {[&] { table->dequeueReusableCell("Nowhere", IndexPath::forRow(0, 0)); },
         "unable to dequeue a cell with identifier Nowhere - must register a nib or a class for "
         "the identifier or connect a prototype cell in a storyboard"},
        {[&] { table->registerClass("UIView", "Plain"); },
         "the class UIView registered for identifier (Plain) must be a registered subclass of "
         "UITableViewCell"},
        {[&] {
             // Only the message is checked, so the error may come from either registering or
             // dequeuing the two-object nib.
             table->registerNib(uikit::Nib::named("TwoViews"), "Two");
             table->dequeueReusableCell("Two");
         },
         "invalid nib registered for identifier (Two) - nib must contain exactly one top level "
         "object which must be a UITableViewCell instance"},
        {[&] {
             // No cell is registered for "Nowhere" in this test. Layout asks the data source for
             // cells, and the dequeue error propagates out of layoutIfNeeded.
             rows->identifier = "Nowhere";
             table->layoutIfNeeded();
         },
         "unable to dequeue a cell with identifier Nowhere"},
    };
    for (const Case& c : cases) {
        try {
            c.misuse();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const foundation::InternalInconsistencyException& error) {
            // A substring match, so the table may add text around the expected message.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Tapping the second row tells the delegate and moves the selection, deselecting the first row's
// cell.
TEST_F(TableViewTest, ATapSelectsTheRowAndTellsTheDelegate) {
    table->registerClass("ProbeCell", "Probe");
    const auto first = IndexPath::forRow(0, 0);
    const auto second = IndexPath::forRow(1, 0);
    table->tapRow(first);
    table->tapRow(second);
    EXPECT_EQ(rows->selected, (std::vector{first, second}));
    EXPECT_EQ(table->indexPathForSelectedRow(), second);
    EXPECT_FALSE(table->cellForRow(first)->isSelected());
    EXPECT_TRUE(table->cellForRow(second)->isSelected());

    // The table has only three rows, so row 7 is ignored and the delegate hears nothing.
    table->tapRow(IndexPath::forRow(7, 0));
    EXPECT_EQ(rows->selected.size(), 2u) << "a row the table does not have is not tapped";
    // Reloading clears the selection, and the cell for the previously selected row shows as
    // unselected.
    table->reloadData();
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    EXPECT_FALSE(table->cellForRow(second)->isSelected());
}

// Twenty 100-point rows in a 250-point window, placed in a root view so that pointer input can
// reach the table.
TEST_F(TableViewTest, AFingerScrollsTheRowsThroughTheReuseQueueAndATapSelectsOne) {
    rows->rowsPerSection = {20};
    table->setFrame(Rect(0, 0, 300, 250));
    table->setRowHeight(100);
    table->registerNib(uikit::Nib::named("ProbeCell"), "Probe");
    auto root = View::create(Rect(0, 0, 300, 250));
    root->addSubview(table);
    // Laying out before the pointer acts gives the drag real cells to land on.
    table->layoutIfNeeded();
    uikit::PointerInput pointer(root);

    // A drag on a cell (which takes no touches) moves the table by 300 points.
    pointer.buttonDown({150, 240}, 1);
    // The finger moves from y 240 to -60, which is 300 points. The content follows one to one
    // because it stays within range.
    pointer.moved({150, 40}, 1.1);
    pointer.moved({150, -60}, 1.2);
    // The finger rests from 1.2 to 2 seconds before release, so there is no flick velocity and no
    // glide.
    pointer.buttonUp({150, -60}, 2);  // rested before letting go: no glide
    // Layout at the new offset moves the three cells that left onto rows 3 to 5 through the reuse
    // queue.
    table->layoutIfNeeded();
    EXPECT_EQ(table->contentOffset().y, 300);
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), IndexPath::forRow(3, 0));
    int reused = 0;
    for (const auto& cell : table->visibleCells()) {
        reused += std::dynamic_pointer_cast<ProbeCell>(cell)->reuses;
    }
    EXPECT_EQ(reused, 3) << "the cells that left came back for the new rows";
    EXPECT_TRUE(rows->selected.empty()) << "a drag selects nothing";

    // A tap, drifting less than ten points, selects the row under it.
    pointer.buttonDown({150, 150}, 3);  // content y 450: row 4
    // A drift of 5 points each way stays under the ten-point limit, so the gesture still counts as
    // a tap.
    pointer.moved({155, 155}, 3.05);
    pointer.buttonUp({155, 155}, 3.1);
    EXPECT_EQ(rows->selected, (std::vector{IndexPath::forRow(4, 0)}));
    EXPECT_TRUE(table->cellForRow(IndexPath::forRow(4, 0))->isSelected());
}

}  // namespace
