#include "uikit/scrolling/ScrollView.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

std::shared_ptr<ScrollView> ScrollView::create(const Rect& frame) {
    return make<ScrollView>(frame);
}

void ScrollView::setContentOffset(const Point& offset) {
    setBounds(Rect(offset, bounds().size));
    setNeedsLayout();
}

foundation::ClassInfo ScrollView::describeClass() {
    return foundation::ClassBuilder<ScrollView>("UIScrollView", "UIView")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<ScrollView>(c); })
        .build();
}

}  // namespace uikit
