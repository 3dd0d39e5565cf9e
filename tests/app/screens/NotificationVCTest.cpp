/*
 * Loads the notifications scene and checks its table, for which the screen is both data source and
 * delegate. It must show two cells stacked from the top at the storyboard's row height of 88.
 * Tapping the second row must present nothing.
 */
#include <gtest/gtest.h>

#include "app/support/AppEnvironment.h"
#include "screens/NotificationCell.h"
#include "screens/NotificationVC.h"

namespace {

using coregraphics::Rect;

TEST(NotificationVCTest, TwoPrototypeRowsAtTheStoryboardsRowHeight) {
    testsupport::AppEnvironment environment;
    auto screen = testsupport::AppEnvironment::loadScene<NotificationVC>("notifications");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
    auto table = screen->notificationTableView.lock();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->dataSource(), screen);
    EXPECT_EQ(table->delegate(), screen);
    EXPECT_EQ(table->numberOfSections(), 1u);

    auto cells = table->visibleCells();
    ASSERT_EQ(cells.size(), 2u);
    for (std::size_t row = 0; row < cells.size(); ++row) {
        auto cell = std::dynamic_pointer_cast<NotificationCell>(cells[row]);
        ASSERT_NE(cell, nullptr);
        // Cell frames are compared against rowHeight itself, so the check after the loop is what
        // pins that height to 88.
        EXPECT_EQ(cell->frame(), Rect(0, table->rowHeight() * row, 390, table->rowHeight()));
        EXPECT_EQ(cell->accessibilityIdentifier(), "notifications.cell");
    }
    EXPECT_EQ(table->rowHeight(), 88);

    table->tapRow(foundation::IndexPath::forRow(1, 0));
    // No view controller is presented after the tap on row 1.
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

}  // namespace
