#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/objects/IndexPath.h"
#include "uikit/scrolling/ReusableCells.h"
#include "uikit/scrolling/ScrollView.h"
#include "uikit/scrolling/TableViewCell.h"

namespace uikit {

class TableViewDataSource;
class TableViewDelegate;

// A list of rows in sections, one below the other (a plain table: no headers or footers).
// The table learns its rows from its data source and their heights from its delegate (else
// rowHeight) when it first lays out, and again after reloadData or a new data source or
// delegate. Each layout pass shows a cell for every row that lies in the visible part
// (bounds, whose origin is the content offset), as a subview at x 0, the row's y, the table's
// width and the row's height; cells whose rows have left it go into a reuse queue, and the
// data source gets them again through dequeueReusableCell.
class TableView : public ScrollView {
  public:
    using CGFloat = coregraphics::CGFloat;
    using IndexPath = foundation::IndexPath;

    // A row height that means "the table's rowHeight". Rows are not sized by their content:
    // a rowHeight of automaticDimension gives rows of the platform's standard 44 points.
    static constexpr CGFloat automaticDimension = -1;

    static std::shared_ptr<TableView> create(const Rect& frame = {});

    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<TableViewDelegate>& delegate);

    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);

    // How to make cells for a reuse identifier (a storyboard registers its prototype cells
    // as nibs). A nib must hold exactly one top-level object, a cell.
    void registerNib(std::shared_ptr<ViewArchive> nib, const std::string& identifier);
    // Throws foundation::InternalInconsistencyException unless the class is registered and
    // is a UITableViewCell.
    void registerClass(const std::string& className, const std::string& identifier);
    // A queued cell (prepared for reuse) or a new one as registered; null when nothing is
    // registered for the identifier.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    // Always a cell, sized to the row; throws foundation::InternalInconsistencyException when
    // nothing is registered for the identifier.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier,
                                                       const IndexPath& indexPath);

    // Asks the data source and delegate again at the next layout; the cells on show go into
    // the reuse queue.
    void reloadData();
    std::size_t numberOfSections();
    std::size_t numberOfRows(std::size_t section);
    // The row's rect in content coordinates; empty for a row the table does not have.
    Rect rectForRow(const IndexPath& indexPath);

    // The cells on show (laid out first when the table needs it), in index path order.
    std::vector<std::shared_ptr<TableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    // The cell on show for the row, or null when the row is not on show.
    std::shared_ptr<TableViewCell> cellForRow(const IndexPath& indexPath);

    // What a tap on a row does: the row becomes the selected one (its cell, when on show, is
    // selected and the previous row's deselected), then the delegate hears didSelectRowAt.
    void tapRow(const IndexPath& indexPath);
    const std::optional<IndexPath>& indexPathForSelectedRow() const { return selectedRow_; }
    void deselectRow(const IndexPath& indexPath, bool animated);

    void layoutSubviews() override;

    static foundation::ClassInfo describeClass();

  protected:
    // A tap on a cell on show taps its row.
    void didTap(Point location) override;

  private:
    struct Row {
        CGFloat y;
        CGFloat height;
    };

    void invalidateRows();
    void loadRowsIfNeeded();
    std::shared_ptr<TableViewCell> obtainCell(const IndexPath& indexPath);
    void updateSelection(const IndexPath& indexPath, TableViewCell& cell);

    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    CGFloat rowHeight_ = 44;
    bool rowsLoaded_ = false;
    std::vector<std::vector<Row>> rows_;  // by section, then row
    ReusableCells<TableViewCell> cells_{"UITableViewCell"};
    std::optional<IndexPath> selectedRow_;
};

}  // namespace uikit
