/*
 * Checks the friends screen: a one-section table of five 353-high rows whose cells each serve
 * their own collection view of eight 50-by-50 items. Each row also has a search field built by
 * configureSearchField inside its container. Later tests scroll so that row cells are reused.
 * Others call configureSearchField directly on bare containers, once with an empty resource
 * bundle.
 */
#include <gtest/gtest.h>

#include "app/support/AppEnvironment.h"
#include "foundation/storage/Bundle.h"
#include "foundation/text/AttributedString.h"
#include "platform/support/TemporaryDirectory.h"
#include "screens/FriendCollectionViewCell.h"
#include "screens/FriendSectionTableViewCell.h"
#include "screens/FriendVC.h"
#include "screens/SearchFriendField.h"
#include "uikit/views/ImageView.h"

namespace {

using coregraphics::Rect;
using foundation::IndexPath;
using testsupport::AppEnvironment;
using uikit::Color;
using uikit::TextField;

std::vector<std::shared_ptr<FriendSectionTableViewCell>> visibleRows(uikit::TableView& table) {
    std::vector<std::shared_ptr<FriendSectionTableViewCell>> rows;
    for (const auto& cell : table.visibleCells()) {
        // A visible cell of any other class becomes null here, which the callers assert against.
        rows.push_back(std::dynamic_pointer_cast<FriendSectionTableViewCell>(cell));
    }
    return rows;
}

// The text fields directly inside the view.
std::size_t fieldsIn(const uikit::View& view) {
    // Only direct subviews are counted, so a second field built into the same container would show
    // as 2.
    std::size_t fields = 0;
    for (const auto& subview : view.subviews()) {
        fields += std::dynamic_pointer_cast<TextField>(subview) ? 1 : 0;
    }
    return fields;
}

TEST(FriendVCTest, FiveSectionRowsOf353EachHoldingEightItemsOf50By50) {
    AppEnvironment environment;
    auto screen = AppEnvironment::loadScene<FriendVC>("friends");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
    auto table = screen->friendTableViewSection.lock();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->dataSource(), screen);
    EXPECT_EQ(table->delegate(), screen);
    EXPECT_EQ(table->numberOfSections(), 1u);
    ASSERT_EQ(table->numberOfRows(0), 5u);
    for (std::size_t row = 0; row < 5; ++row) {
        // Row n spans 353 × n to 353 × (n + 1) across the full 390 width.
        EXPECT_EQ(table->rectForRow(IndexPath::forRow(row, 0)), Rect(0, 353.0 * row, 390, 353));
    }

    auto rows = visibleRows(*table);
    // Rows 0 and 1 end at 706, and row 2 starts there, below the 744 visible height, so exactly
    // three cells exist.
    ASSERT_EQ(rows.size(), 3u) << "rows of 353 in a table 744 high";
    for (const auto& row : rows) {
        ASSERT_NE(row, nullptr);
        auto grid = row->friensCollectionView.lock();
        ASSERT_NE(grid, nullptr);
        // Each row cell is the data source and delegate of its own grid, not the screen.
        EXPECT_EQ(grid->dataSource(), row);
        EXPECT_EQ(grid->delegate(), row);
        EXPECT_EQ(grid->numberOfItems(0), 8u);
        auto items = grid->visibleCells();
        ASSERT_EQ(items.size(), 8u);
        for (const auto& item : items) {
            EXPECT_NE(std::dynamic_pointer_cast<FriendCollectionViewCell>(item), nullptr);
            EXPECT_EQ(item->frame().size, (coregraphics::Size{50, 50}));
        }
    }
}

TEST(FriendVCTest, EachRowBuildsOneSearchFieldInItsContainer) {
    AppEnvironment environment;
    auto screen = AppEnvironment::loadScene<FriendVC>("friends");
    ASSERT_NE(screen, nullptr);
    // at(0) throws if no row is visible.
    auto row = visibleRows(*screen->friendTableViewSection.lock()).at(0);
    auto container = row->searchView.lock();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->bounds(), Rect(0, 0, 335, 44));
    EXPECT_EQ(container->backgroundColor(), Color::clear());
    auto field = row->searchTextField;
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->superview(), container);
    EXPECT_EQ(fieldsIn(*container), 1u);
    // The field is inset 10 from each side of the 335-wide container, giving 315, and takes the
    // container's full 44 height.
    EXPECT_EQ(field->frame(), Rect(10, 0, 315, 44));
    EXPECT_EQ(field->delegate(), row);
    EXPECT_EQ(field->placeholder(), "Search Friend");
    using foundation::AttributedString;
    EXPECT_EQ(field->attributedPlaceholder()->runs(),
              (std::vector<AttributedString::Run>{{{0, 13},
                                                   {{AttributedString::foregroundColorAttributeName,
                                                     Color::lightGray().cgColor()}}}}));
    EXPECT_EQ(field->textColor(), Color::white());
    EXPECT_EQ(field->backgroundColor(), Color::clear());
    EXPECT_EQ(field->clearButtonMode(), uikit::TextFieldViewMode::whileEditing);
    EXPECT_EQ(field->rightViewMode(), uikit::TextFieldViewMode::always);
    auto icon = std::dynamic_pointer_cast<uikit::ImageView>(field->rightView());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->superview(), field);
    EXPECT_EQ(icon->frame().size, (coregraphics::Size{20, 20}));
    EXPECT_EQ(icon->contentMode(), uikit::ContentMode::scaleAspectFit);
    ASSERT_NE(uikit::Image::named("search"), nullptr);
    EXPECT_EQ(icon->image(), uikit::Image::named("search"));
}

TEST(FriendVCTest, ReusedRowsKeepTheirOneFieldAndItsText) {
    AppEnvironment environment;
    auto screen = AppEnvironment::loadScene<FriendVC>("friends");
    ASSERT_NE(screen, nullptr);
    auto table = screen->friendTableViewSection.lock();
    auto first = visibleRows(*table);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_TRUE(first[0]->searchTextField->typeText("lu"));

    // The offset is 5 × 353 - 744 = 1021, the bottom of the content. Row 1 ends at 706 and drops
    // out, leaving rows 2 to 4.
    table->setContentOffset({0, 5 * 353 - 744});
    auto scrolled = visibleRows(*table);
    ASSERT_EQ(scrolled.size(), 3u) << "rows 2 to 4";
    std::size_t typed = 0;
    for (const auto& row : scrolled) {
        EXPECT_EQ(fieldsIn(*row->searchView.lock()), 1u);
        EXPECT_EQ(row->searchTextField->superview(), row->searchView.lock());
        // The cell that showed row 0 is reused among rows 2 to 4, and exactly one of them is
        // expected to still hold "lu".
        typed += row->searchTextField->text() == "lu" ? 1 : 0;
    }
    EXPECT_EQ(typed, 1u) << "the text travels with its row, and no other row has it";
}

TEST(FriendVCTest, TheFieldFollowsTheContainerAtTheTimeOfTheCall) {
    AppEnvironment environment;
    struct Case {
        Rect container;
        Rect field;
        Rect icon;
    };
    // The field is placed at x 10 with width container minus 20, and the icon at x container width
    // minus 30. A 12-wide container gives a field width of 0 rather than -8, while the icon goes
    // to -18.
    const Case cases[] = {
        {Rect(0, 0, 335, 44), Rect(10, 0, 315, 44), Rect(305, 0, 20, 20)},
        {Rect(5, 5, 200, 30), Rect(10, 0, 180, 30), Rect(170, 0, 20, 20)},
        {Rect(0, 0, 12, 44), Rect(10, 0, 0, 44), Rect(-18, 0, 20, 20)},
    };
    for (const Case& c : cases) {
        // The field uses only the container's size, so the case with origin (5, 5) still gives a
        // field at (10, 0).
        auto container = uikit::View::create(c.container);
        auto field = configureSearchField(*container, {});
        EXPECT_EQ(field->frame(), c.field) << c.container;
        EXPECT_EQ(field->rightView()->frame(), c.icon) << "not laid out yet";
    }
}

TEST(FriendVCTest, AMissingSearchImageLeavesAnEmptyRightView) {
    AppEnvironment environment;
    testsupport::TemporaryDirectory emptyBundle;
    // An empty directory as the main resource path means the "search" image cannot be found.
    foundation::Bundle::setMainResourcePath(emptyBundle.path());
    auto container = uikit::View::create(Rect(0, 0, 335, 44));
    auto field = configureSearchField(*container, {});
    // The path is reset right after the field is built, before any assertion can end the test
    // early with it still set.
    foundation::Bundle::setMainResourcePath({});

    auto icon = std::dynamic_pointer_cast<uikit::ImageView>(field->rightView());
    ASSERT_NE(icon, nullptr);
    // A missing image still leaves an image view in place, with no image.
    EXPECT_EQ(icon->image(), nullptr);
    EXPECT_EQ(icon->superview(), field);
    EXPECT_EQ(field->placeholder(), "Search Friend");
}

}  // namespace
