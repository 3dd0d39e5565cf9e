/*
 * Turns a data source's counts and a delegate's heights into a cached list of row positions, then
 * keeps cells on show for the rows that overlap the visible bounds. Anything that changes the rows
 * only clears rowsLoaded_ and asks for layout; positions are rebuilt on the next layout, count or
 * rect query. Cells come from the data source through obtainCell and are placed and recycled by
 * cells_. Each layout pass and tap re-applies selectedRow_ to the cells on show.
 */
#include "uikit/scrolling/TableView.h"

#include <map>

#include "foundation/objects/ClassBuilder.h"
#include "uikit/scrolling/TableViewDataSource.h"
#include "uikit/scrolling/TableViewDelegate.h"

namespace uikit {

namespace {

constexpr coregraphics::CGFloat standardRowHeight = 44;

std::string describe(const foundation::IndexPath& indexPath) {
    return "section " + std::to_string(indexPath.section()) + ", row " +
           std::to_string(indexPath.row());
}

}  // namespace

std::shared_ptr<TableView> TableView::create(const Rect& frame) {
    return make<TableView>(frame);
}

void TableView::setDataSource(const std::weak_ptr<TableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    invalidateRows();
}

void TableView::setDelegate(const std::weak_ptr<TableViewDelegate>& delegate) {
    delegate_ = delegate;
    invalidateRows();
}

void TableView::setRowHeight(CGFloat height) {
    rowHeight_ = height;
    invalidateRows();
}

void TableView::registerNib(std::shared_ptr<ViewArchive> nib, const std::string& identifier) {
    cells_.registerNib(std::move(nib), identifier);
}

void TableView::registerClass(const std::string& className, const std::string& identifier) {
    cells_.registerClass(className, identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
    return cells_.dequeue(identifier);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier,
                                                              const IndexPath& indexPath) {
    auto cell = cells_.dequeue(identifier);
    if (!cell) {
        throw foundation::InternalInconsistencyException(
            "unable to dequeue a cell with identifier " + identifier +
            " - must register a nib or a class for the identifier or connect a prototype cell "
            "in a storyboard");
    }
    // Sizing by rectForRow needs the row list, which loadRowsIfNeeded rebuilds if it is stale.
    cell->setFrame(rectForRow(indexPath));
    return cell;
}

void TableView::reloadData() {
    // Cells on show go back to the queue before the rows are recounted; the selection is dropped,
    // as its index path may no longer mean the same row.
    cells_.enqueueVisible();
    selectedRow_.reset();
    invalidateRows();
}

void TableView::invalidateRows() {
    rowsLoaded_ = false;
    setNeedsLayout();
}

void TableView::loadRowsIfNeeded() {
    if (rowsLoaded_) {
        return;
    }
    std::vector<std::vector<Row>> rows;
    auto dataSource = dataSource_.lock();
    auto delegate = delegate_.lock();
    // A negative rowHeight (automaticDimension) means the standard 44 points.
    const CGFloat defaultHeight = rowHeight_ < 0 ? standardRowHeight : rowHeight_;
    CGFloat y = 0;
    // No data source means no sections and a content height of zero.
    const std::size_t sections = dataSource ? dataSource->numberOfSections(*this) : 0;
    for (std::size_t section = 0; section < sections; ++section) {
        auto& sectionRows = rows.emplace_back();
        const std::size_t count = dataSource->numberOfRowsInSection(*this, section);
        for (std::size_t row = 0; row < count; ++row) {
            // Rows stack with no gaps: with rowHeight 50, a delegate answering -1 then 30 gives
            // rows at y 0 (height 50) and y 50 (height 30), and content 80 tall.
            CGFloat height = delegate
                                 ? delegate->heightForRowAt(*this, IndexPath::forRow(row, section))
                                 : automaticDimension;
            if (height < 0) {
                height = defaultHeight;
            }
            sectionRows.push_back({y, height});
            y += height;
        }
    }
    rows_ = std::move(rows);
    // Width follows the table, so the content never scrolls sideways.
    setContentSize({bounds().width(), y});
    rowsLoaded_ = true;
}

std::size_t TableView::numberOfSections() {
    loadRowsIfNeeded();
    return rows_.size();
}

std::size_t TableView::numberOfRows(std::size_t section) {
    loadRowsIfNeeded();
    // A section the table does not have counts zero rows, so rectForRow and tapRow reject it too.
    return section < rows_.size() ? rows_[section].size() : 0;
}

TableView::Rect TableView::rectForRow(const IndexPath& indexPath) {
    if (indexPath.row() >= numberOfRows(indexPath.section())) {
        return {};
    }
    const Row& row = rows_[indexPath.section()][indexPath.row()];
    return Rect(0, row.y, bounds().width(), row.height);
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    loadRowsIfNeeded();
    const Rect visible = bounds();
    // Set again, since the bounds may have changed width after the rows were loaded.
    setContentSize({visible.width(), contentSize().height});
    std::map<IndexPath, Rect> wanted;
    for (std::size_t section = 0; section < rows_.size(); ++section) {
        for (std::size_t row = 0; row < rows_[section].size(); ++row) {
            const Row& r = rows_[section][row];
            // Overlap test with open ends: with bounds from y 100 to 700, a row at y 56 with
            // height 44 ends at 100 and gets no cell.
            if (r.y + r.height > visible.minY() && r.y < visible.maxY()) {
                wanted.emplace(IndexPath::forRow(row, section),
                               Rect(0, r.y, visible.width(), r.height));
            }
        }
    }
    // Rows left out of wanted lose their cells to the reuse queue; new rows are asked of the data
    // source.
    cells_.show(*this, wanted,
                [this](const IndexPath& indexPath) { return obtainCell(indexPath); });
    // Reused cells may still show an old selection, so every cell on show is brought in line with
    // selectedRow_.
    for (const auto& [indexPath, cell] : cells_.visible()) {
        updateSelection(indexPath, *cell);
    }
}

std::shared_ptr<TableViewCell> TableView::obtainCell(const IndexPath& indexPath) {
    auto dataSource = dataSource_.lock();
    auto cell = dataSource ? dataSource->cellForRowAt(*this, indexPath) : nullptr;
    // A missing data source is treated like a null cell.
    if (!cell) {
        throw foundation::InternalInconsistencyException(
            "UITableView failed to obtain a cell from its dataSource for " + describe(indexPath));
    }
    return cell;
}

void TableView::updateSelection(const IndexPath& indexPath, TableViewCell& cell) {
    const bool selected = selectedRow_ == indexPath;
    // Only a change reaches the cell, and never animated.
    if (cell.isSelected() != selected) {
        cell.setSelected(selected, false);
    }
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
    // Lays out first, so a pending reload or offset change is reflected.
    layoutIfNeeded();
    return cells_.visibleCells();
}

std::vector<TableView::IndexPath> TableView::indexPathsForVisibleRows() {
    layoutIfNeeded();
    return cells_.visibleIndexPaths();
}

std::shared_ptr<TableViewCell> TableView::cellForRow(const IndexPath& indexPath) {
    layoutIfNeeded();
    return cells_.visibleCell(indexPath);
}

void TableView::didTap(Point location) {
    // Only rows on show are tested; location is in content coordinates, like rectForRow's rects.
    for (const IndexPath& indexPath : indexPathsForVisibleRows()) {
        if (rectForRow(indexPath).contains(location)) {
            tapRow(indexPath);
            return;
        }
    }
}

void TableView::tapRow(const IndexPath& indexPath) {
    if (indexPath.row() >= numberOfRows(indexPath.section())) {
        return;
    }
    // Tapping the selected row again keeps it selected and still tells the delegate.
    if (selectedRow_ && *selectedRow_ != indexPath) {
        deselectRow(*selectedRow_, false);
    }
    selectedRow_ = indexPath;
    if (auto cell = cells_.visibleCell(indexPath)) {
        updateSelection(indexPath, *cell);
    }
    if (auto delegate = delegate_.lock()) {
        delegate->didSelectRowAt(*this, indexPath);
    }
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) {
    if (selectedRow_ != indexPath) {
        return;
    }
    selectedRow_.reset();
    if (auto cell = cells_.visibleCell(indexPath)) {
        cell->setSelected(false, animated);
    }
}

foundation::ClassInfo TableView::describeClass() {
    // Archives can set rowHeight and connect the dataSource and delegate outlets; each setter
    // makes the rows load again.
    return foundation::ClassBuilder<TableView>("UITableView", "UIScrollView")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<TableView>(c); })
        .property("rowHeight", &TableView::setRowHeight, &TableView::rowHeight)
        .outlet("dataSource", &TableView::setDataSource)
        .outlet("delegate", &TableView::setDelegate)
        .build();
}

}  // namespace uikit
