#include "uikit/scrolling/CollectionViewCell.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(const Rect& frame) {
    return make<CollectionViewCell>(frame);
}

bool CollectionViewCell::initWithCoder(const foundation::Coder& coder) {
    if (!View::initWithCoder(coder)) {
        return false;
    }
    applyCodedValues(coder, "UICollectionViewCell");
    return true;
}

void CollectionViewCell::encodeWithCoder(foundation::Coder& coder) const {
    View::encodeWithCoder(coder);
    encodeRegisteredValues(coder, "UICollectionViewCell");
}

const std::shared_ptr<View>& CollectionViewCell::contentView() {
    if (!contentView_) {
        contentView_ = View::create(Rect({}, bounds().size));
        insertSubview(contentView_, 0);
    }
    return contentView_;
}

void CollectionViewCell::setSelected(bool selected) {
    selected_ = selected;
}

void CollectionViewCell::prepareForReuse() {}

void CollectionViewCell::layoutSubviews() {
    View::layoutSubviews();
    contentView()->setFrame(Rect({}, bounds().size));
}

foundation::ClassInfo CollectionViewCell::describeClass() {
    return foundation::ClassBuilder<CollectionViewCell>("UICollectionViewCell", "UIView")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<CollectionViewCell>(c); })
        .property(
            "reuseIdentifier",
            [](CollectionViewCell& cell, const foundation::Value& v) {
                if (auto identifier = std::get_if<std::string>(&v)) {
                    cell.setReuseIdentifier(*identifier);
                }
            },
            [](const CollectionViewCell& cell) {
                return foundation::Value(cell.reuseIdentifier());
            })
        .build();
}

}  // namespace uikit
