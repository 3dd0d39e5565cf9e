/*
 * Creates touches and reads their location in any view's coordinates. A location given in a view
 * goes through that view's conversion. A window location is treated as coordinates of the tree's
 * root.
 */
#include "uikit/views/Touch.h"

#include "uikit/views/View.h"

namespace uikit {

std::shared_ptr<Touch> Touch::create(Point windowLocation) {
    return create(windowLocation, nullptr);
}

std::shared_ptr<Touch> Touch::create(Point location, std::shared_ptr<View> view) {
    auto touch = std::make_shared<Touch>();
    touch->location_ = location;
    touch->view_ = std::move(view);
    return touch;
}

// There are three cases. With a stored view, convert from it to the target (a null target gives
// the root). Without one, convert from the root into the target, or return the location unchanged
// for a null target.
Touch::Point Touch::locationInView(const View* view) const {
    if (view_) {
        return view_->convertPointToView(location_, view);
    }
    return view != nullptr ? view->convertPointFromView(location_, nullptr) : location_;
}

}  // namespace uikit
