/*
 * Makes the content view on first request and keeps it filling the cell on every layout pass;
 * describeClass registers the class as UICollectionViewCell under UIView, built from a coder, with
 * a reuseIdentifier property.
 */
#include "uikit/scrolling/CollectionViewCell.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(const Rect& frame) {
    return make<CollectionViewCell>(frame);
}

const std::shared_ptr<View>& CollectionViewCell::contentView() {
    if (!contentView_) {
        contentView_ = View::create(Rect({}, bounds().size));
        // Index 0 also puts it behind subviews added before this first call.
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
    // This call also makes the content view if nothing asked for it earlier.
    contentView()->setFrame(Rect({}, bounds().size));
}

foundation::ClassInfo CollectionViewCell::describeClass() {
    using C = CollectionViewCell;
    return foundation::ClassBuilder<C>("UICollectionViewCell", "UIView")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<C>(c); })
        .property("reuseIdentifier", &C::setReuseIdentifier, &C::reuseIdentifier)
        .build();
}

}  // namespace uikit
