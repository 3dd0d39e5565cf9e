/*
 * Builds a cell lazily around a content view that fills it, keeps selection as a plain flag and
 * registers the class for archives.
 */
#include "uikit/scrolling/TableViewCell.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

std::shared_ptr<TableViewCell> TableViewCell::create(Style style,
                                                     const std::string& reuseIdentifier) {
    auto cell = make<TableViewCell>(Rect(0, 0, 320, 44));
    cell->style_ = style;
    cell->reuseIdentifier_ = reuseIdentifier;
    return cell;
}

const std::shared_ptr<View>& TableViewCell::contentView() {
    if (!contentView_) {
        // Inserted at index 0, so it stays behind every other subview.
        contentView_ = View::create(Rect({}, bounds().size));
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

void TableViewCell::setSelected(bool selected, bool) {
    // The animated flag is ignored; only the state is stored.
    selected_ = selected;
}

void TableViewCell::prepareForReuse() {}

void TableViewCell::layoutSubviews() {
    View::layoutSubviews();
    // Calling contentView() here makes the content view even for a cell that never asked for it.
    contentView()->setFrame(Rect({}, bounds().size));
}

foundation::ClassInfo TableViewCell::describeClass() {
    using C = TableViewCell;
    return foundation::ClassBuilder<C>("UITableViewCell", "UIView")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<C>(c); })
        .property("reuseIdentifier", &C::setReuseIdentifier, &C::reuseIdentifier)
        .enumeration("selectionStyle", &C::setSelectionStyle, &C::selectionStyle,
                     SelectionStyle::none, SelectionStyle::defaultStyle)
        .build();
}

}  // namespace uikit
