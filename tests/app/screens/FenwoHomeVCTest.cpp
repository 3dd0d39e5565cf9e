/*
 * Loads the home scene and checks its table, for which the screen is both data source and
 * delegate. The table has one section of three 306-high FenwoHomeCell rows from the nib, each
 * holding one card. Scrolling all rows away and back must return the same cell objects. The header
 * must end its layer list with two gray hairlines, along its top and bottom edges.
 */
#include <gtest/gtest.h>

#include "app/support/AppEnvironment.h"
#include "screens/FenwoHomeCell.h"
#include "screens/FenwoHomeVC.h"

namespace {

using coregraphics::Rect;
using foundation::IndexPath;

TEST(FenwoHomeVCTest, ThreeRowsOf306FromTheNibUnderAHeaderWithHairlines) {
    testsupport::AppEnvironment environment;
    auto screen = testsupport::AppEnvironment::loadScene<FenwoHomeVC>("home");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
    auto table = screen->homeTableView.lock();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->dataSource(), screen);
    EXPECT_EQ(table->delegate(), screen);
    EXPECT_EQ(table->numberOfSections(), 1u);
    EXPECT_EQ(table->numberOfRows(0), 3u);

    auto cells = table->visibleCells();
    ASSERT_EQ(cells.size(), 3u);
    // Each visible cell is cast to FenwoHomeCell; any other class becomes null and fails the
    // assertion for that row.
    for (std::size_t row = 0; row < cells.size(); ++row) {
        auto cell = std::dynamic_pointer_cast<FenwoHomeCell>(cells[row]);
        ASSERT_NE(cell, nullptr);
        // Row n starts at 306 × n, so the three rows fill 0 to 918 of the 390-wide table.
        EXPECT_EQ(cell->frame(), Rect(0, 306.0 * row, 390, 306));
        EXPECT_EQ(cell->reuseIdentifier(), "FenwoHomeCell");
        EXPECT_EQ(cell->accessibilityIdentifier(), "home.cell") << "the nib's own content";
        auto card = cell->contentView()->subviews();
        ASSERT_EQ(card.size(), 1u);
        EXPECT_EQ(card[0]->accessibilityIdentifier(), "home.cell.card");
    }

    // Scrolled away and back, the rows come from the same cells.
    table->setContentOffset({0, 3 * 306});
    EXPECT_TRUE(table->visibleCells().empty());
    table->setContentOffset({0, 0});
    auto again = table->visibleCells();
    ASSERT_EQ(again.size(), 3u);
    for (const auto& cell : again) {
        EXPECT_NE(std::find(cells.begin(), cells.end(), cell), cells.end());
    }

    auto header = screen->topView.lock();
    ASSERT_NE(header, nullptr);
    // The header's own subviews' layers come first, then the two hairlines.
    const auto& sublayers = header->layer()->sublayers();
    // Exactly one layer per subview plus two is expected, which is what lets the last two indices
    // be taken as the hairlines.
    ASSERT_EQ(sublayers.size(), header->subviews().size() + 2);
    const auto& top = sublayers[sublayers.size() - 2];
    const auto& bottom = sublayers.back();
    EXPECT_EQ(top->frame(), Rect(0, 0, 390, 0.18));
    // Each hairline is 0.18 high, and the bottom one starts at 100 - 0.18 = 99.82, so it lies
    // along the lower edge of a header 100 high.
    EXPECT_EQ(bottom->frame(), Rect(0, 100 - 0.18, 390, 0.18));
    EXPECT_EQ(top->backgroundColor(), uikit::Color::gray().cgColor());
    EXPECT_EQ(bottom->backgroundColor(), uikit::Color::gray().cgColor());
}

}  // namespace
