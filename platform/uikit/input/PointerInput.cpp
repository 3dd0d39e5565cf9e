/*
 * Tracks at most one touch at a time. buttonDown picks a target through the root's hit test and
 * creates the touch, and later calls send that touch to the same target. buttonUp and left clear
 * the target and the touch before their handler runs. Moves, ups and leaves with no touch under
 * way are ignored.
 */
#include "uikit/input/PointerInput.h"

#include "uikit/controls/TextField.h"
#include "uikit/scrolling/ScrollView.h"
#include "uikit/views/Event.h"
#include "uikit/views/View.h"

namespace uikit {

PointerInput::PointerInput(std::shared_ptr<View> root) : root_(std::move(root)) {}

void PointerInput::buttonDown(Point location, double time) {
    if (touch_) {
        return;  // a second button while one is held adds no finger
    }
    auto hit = root_->hitTest(location, nullptr);
    // Editing ends before the new touch begins, so the pressed view never sees a field still
    // editing; a press on any text field, even a different one, leaves editing to that field.
    auto editing = std::dynamic_pointer_cast<TextField>(Responder::currentFirstResponder());
    if (editing && !std::dynamic_pointer_cast<TextField>(hit)) {
        editing->resignFirstResponder();
    }
    // A press outside every view still ends editing but starts no touch.
    if (!hit) {
        return;
    }
    target_ = hit;
    touch_ = Touch::create(location);
    target_->touchesBegan({touch_}, Event::create({touch_}, time).get());
}

void PointerInput::moved(Point location, double time) {
    if (!touch_) {
        return;
    }
    touch_->moveTo(location);
    auto target = target_;  // a handler may end the touch
    target->touchesMoved({touch_}, Event::create({touch_}, time).get());
}

void PointerInput::buttonUp(Point location, double time) {
    if (!touch_) {
        return;
    }
    touch_->moveTo(location);
    // Target and touch are cleared before touchesEnded, so a handler that presses again starts a
    // fresh touch.
    auto target = std::move(target_);
    auto touch = std::move(touch_);
    target->touchesEnded({touch}, Event::create({touch}, time).get());
}

void PointerInput::left(double time) {
    if (!touch_) {
        return;
    }
    auto target = std::move(target_);
    auto touch = std::move(touch_);
    target->touchesCancelled({touch}, Event::create({touch}, time).get());
}

void PointerInput::wheel(Point location, CGFloat dx, CGFloat dy) {
    // Walks from the hit view out through its superviews; a scroll view that cannot move along the
    // wheel's axis passes the wheel outward, and a wheel with dx and dy both zero scrolls nothing.
    for (auto view = root_->hitTest(location, nullptr); view; view = view->superview()) {
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(view)) {
            const Point maximum = scroll->maximumContentOffset();
            if ((dx != 0 && maximum.x > 0) || (dy != 0 && maximum.y > 0)) {
                scroll->scrollByWheel(dx, dy);
                return;
            }
        }
    }
}

}  // namespace uikit
