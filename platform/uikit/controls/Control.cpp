/*
 * Implements the target-action table and touch tracking. targets_ holds selector entries with weak
 * targets and closure entries. addTarget merges duplicate pairs, removeTarget narrows event masks
 * and drops entries left with none, and sendActions walks a copy of the table. The four touch
 * handlers update tracking_, touchInside_ and the highlight through the tracking hooks before
 * sending their events.
 */
#include "uikit/controls/Control.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

std::shared_ptr<Control> Control::create(const coregraphics::Rect& frame) {
    return View::make<Control>(frame);
}

void Control::addTarget(const foundation::ObjectRef& target, const std::string& selector,
                        std::uint64_t events) {
    for (auto& entry : targets_) {
        // Only selector entries with the same selector and a live, equal target merge; closures
        // never do.
        if (!entry.handler && entry.selector == selector && entry.target.lock() == target) {
            entry.events |= events;
            return;
        }
    }
    targets_.push_back({target, selector, nullptr, events});
}

void Control::removeTarget(const foundation::ObjectRef& target, const std::string& selector,
                           std::uint64_t events) {
    for (auto& entry : targets_) {
        // An empty selector matches every selector of the target. Example: an entry for
        // touchDown|touchUpInside (0x41) with touchUpInside removed keeps 0x01; removing both
        // drops the entry.
        if (!entry.handler && entry.target.lock() == target &&
            (selector.empty() || entry.selector == selector)) {
            entry.events &= ~events;
        }
    }
    // This drops every entry whose mask is zero, including closures added with no events.
    std::erase_if(targets_, [](const TargetAction& entry) { return entry.events == 0; });
}

void Control::addAction(Handler handler, std::uint64_t events) {
    // removeTarget skips closure entries, so a closure stays registered once added with events.
    targets_.push_back({{}, {}, std::move(handler), events});
}

std::vector<std::string> Control::actionsForTarget(const foundation::ObjectRef& target,
                                                   std::uint64_t events) const {
    std::vector<std::string> selectors;
    for (const auto& entry : targets_) {
        // Any overlap between the entry's events and the asked events counts.
        if (!entry.handler && (entry.events & events) != 0 && entry.target.lock() == target) {
            selectors.push_back(entry.selector);
        }
    }
    return selectors;
}

std::uint64_t Control::allControlEvents() const {
    std::uint64_t events = 0;
    for (const auto& entry : targets_) {
        // Entries whose target is gone still count.
        events |= entry.events;
    }
    return events;
}

void Control::sendActions(std::uint64_t events) {
    // An action may change the table (a segue replaces the screen, a handler adds targets):
    // send from a copy so each registered action runs exactly once.
    const std::vector<TargetAction> snapshot = targets_;
    // Keeps the control alive while actions run.
    auto self = sharedAs<Control>();
    for (const auto& entry : snapshot) {
        if ((entry.events & events) == 0) {
            continue;
        }
        if (entry.handler) {
            entry.handler(*this);
        } else if (auto target = entry.target.lock()) {
            sendAction(entry.selector, target);
        }
    }
}

void Control::sendAction(const std::string& selector, const foundation::ObjectRef& target) {
    // The control itself is passed to the target as the sender.
    target->performAction(selector, shared_from_this());
}

unsigned Control::state() const {
    // normal is 0, so the mask is just the OR of the set bits. Example: highlighted and disabled
    // give 3.
    unsigned mask = ControlState::normal;
    if (highlighted_) {
        mask |= ControlState::highlighted;
    }
    if (!enabled_) {
        mask |= ControlState::disabled;
    }
    if (selected_) {
        mask |= ControlState::selected;
    }
    return mask;
}

bool Control::isInsideTouchArea(const Touch& touch) const {
    // A negative inset grows the bounds. Example: bounds of 100×44 accept points from −70 to 170
    // across and −70 to 114 down.
    return bounds().insetBy(-touchSlop, -touchSlop).contains(touch.locationInView(this));
}

void Control::touchesBegan(const Touches& touches, const Event* event) {
    if (touches.empty() || tracking_ || !isEnabled()) {
        return;
    }
    auto self = sharedAs<Control>();  // an action may drop the last other reference
    const Touch& touch = *touches.front();
    // This is set before beginTracking, so the hook can read isTouchInside.
    touchInside_ = isInsideTouchArea(touch);
    tracking_ = beginTracking(touch, event);
    if (!tracking_) {
        touchInside_ = false;
        return;
    }
    // The control is highlighted before touchDown is sent, so actions see the pressed state.
    setHighlighted(true);
    sendActions(touchDown);
}

void Control::touchesMoved(const Touches& touches, const Event* event) {
    if (touches.empty() || !tracking_) {
        return;
    }
    auto self = sharedAs<Control>();
    const Touch& touch = *touches.front();
    const bool wasInside = touchInside_;
    touchInside_ = isInsideTouchArea(touch);
    // The highlight follows the touch before continueTracking runs. A false answer resets
    // everything and sends no event.
    setHighlighted(touchInside_);
    if (!continueTracking(touch, event)) {
        tracking_ = false;
        touchInside_ = false;
        setHighlighted(false);
        return;
    }
    // Example: a touch that was inside and is now outside sends touchDragOutside|touchDragExit.
    std::uint64_t events = touchInside_ ? touchDragInside : touchDragOutside;
    if (touchInside_ && !wasInside) {
        events |= touchDragEnter;
    } else if (!touchInside_ && wasInside) {
        events |= touchDragExit;
    }
    sendActions(events);
}

void Control::touchesEnded(const Touches& touches, const Event* event) {
    if (touches.empty() || !tracking_) {
        return;
    }
    auto self = sharedAs<Control>();
    const Touch& touch = *touches.front();
    touchInside_ = isInsideTouchArea(touch);
    setHighlighted(false);
    endTracking(&touch, event);
    // Inside is captured first because both flags are cleared before the actions run, leaving the
    // control idle when they run.
    const bool inside = touchInside_;
    tracking_ = false;
    touchInside_ = false;
    sendActions(inside ? touchUpInside : touchUpOutside);
}

// Only the tracking state matters here; the touches themselves are not read.
void Control::touchesCancelled(const Touches&, const Event* event) {
    if (!tracking_) {
        return;
    }
    auto self = sharedAs<Control>();
    setHighlighted(false);
    cancelTracking(event);
    tracking_ = false;
    touchInside_ = false;
    sendActions(touchCancel);
}

bool Control::beginTracking(const Touch&, const Event*) {
    return true;
}

bool Control::continueTracking(const Touch&, const Event*) {
    return true;
}

void Control::endTracking(const Touch*, const Event*) {}

void Control::cancelTracking(const Event*) {}

foundation::ClassInfo Control::describeClass() {
    return foundation::ClassBuilder<Control>("UIControl", "UIView")
        .property("enabled", &Control::setEnabled, &Control::isEnabled)
        .property("selected", &Control::setSelected, &Control::isSelected)
        .build();
}

}  // namespace uikit
