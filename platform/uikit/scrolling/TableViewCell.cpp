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

bool TableViewCell::initWithCoder(const foundation::Coder& coder) {
    if (!View::initWithCoder(coder)) {
        return false;
    }
    applyCodedValues(coder, "UITableViewCell");
    return true;
}

void TableViewCell::encodeWithCoder(foundation::Coder& coder) const {
    View::encodeWithCoder(coder);
    encodeRegisteredValues(coder, "UITableViewCell");
}

const std::shared_ptr<View>& TableViewCell::contentView() {
    if (!contentView_) {
        contentView_ = View::create(Rect({}, bounds().size));
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
}

void TableViewCell::prepareForReuse() {}

void TableViewCell::layoutSubviews() {
    View::layoutSubviews();
    contentView()->setFrame(Rect({}, bounds().size));
}

foundation::ClassInfo TableViewCell::describeClass() {
    return foundation::ClassBuilder<TableViewCell>("UITableViewCell", "UIView")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<TableViewCell>(c); })
        .property(
            "reuseIdentifier",
            [](TableViewCell& cell, const foundation::Value& v) {
                if (auto identifier = std::get_if<std::string>(&v)) {
                    cell.setReuseIdentifier(*identifier);
                }
            },
            [](const TableViewCell& cell) { return foundation::Value(cell.reuseIdentifier()); })
        .property(
            "selectionStyle",
            [](TableViewCell& cell, const foundation::Value& v) {
                if (auto n = std::get_if<double>(&v); n && *n >= 0 && *n <= 3) {
                    cell.setSelectionStyle(static_cast<SelectionStyle>(static_cast<int>(*n)));
                }
            },
            [](const TableViewCell& cell) {
                return foundation::Value(static_cast<double>(cell.selectionStyle()));
            })
        .build();
}

}  // namespace uikit
