/*
 * Keeps a control's target-action table and its state mask. Each entry holds either a weakly held
 * target with a selector or a handler, plus the event bits it answers. addTarget merges,
 * removeTarget clears bits, and sendActions dispatches to every entry whose bits meet the events
 * sent. state() builds its mask from the highlighted, enabled and selected flags.
 */
#include "uikit/Control.h"

#include <algorithm>

#include "foundation/ClassBuilder.h"

namespace uikit {

std::shared_ptr<Control> Control::create(const coregraphics::Rect& frame) {
    return View::make<Control>(frame);
}

void Control::addTarget(const foundation::ObjectRef& target, const std::string& selector,
                        std::uint64_t events) {
    // A second add for the same target and selector widens the existing entry's bits instead of
    // adding a duplicate. Handler entries never merge.
    for (auto& entry : targets_) {
        if (!entry.handler && entry.selector == selector && entry.target.lock() == target) {
            entry.events |= events;
            return;
        }
    }
    targets_.push_back({target, selector, nullptr, events});
}

void Control::removeTarget(const foundation::ObjectRef& target, const std::string& selector,
                           std::uint64_t events) {
    // An empty selector matches every selector of the target. Only the given bits are cleared: an
    // entry with bits 0b11 that loses 0b01 keeps 0b10.
    for (auto& entry : targets_) {
        if (!entry.handler && entry.target.lock() == target &&
            (selector.empty() || entry.selector == selector)) {
            entry.events &= ~events;
        }
    }
    // Any entry left with no bits is dropped, handler entries included.
    std::erase_if(targets_, [](const TargetAction& entry) { return entry.events == 0; });
}

// Handler entries are skipped by removeTarget, so they leave the table only when their bits are
// zero at the next removal.
void Control::addAction(Handler handler, std::uint64_t events) {
    targets_.push_back({{}, {}, std::move(handler), events});
}

std::vector<std::string> Control::actionsForTarget(const foundation::ObjectRef& target,
                                                   std::uint64_t events) const {
    std::vector<std::string> selectors;
    for (const auto& entry : targets_) {
        if (!entry.handler && (entry.events & events) != 0 && entry.target.lock() == target) {
            selectors.push_back(entry.selector);
        }
    }
    return selectors;
}

// The union of every entry's bits, handler entries included.
std::uint64_t Control::allControlEvents() const {
    std::uint64_t events = 0;
    for (const auto& entry : targets_) {
        events |= entry.events;
    }
    return events;
}

void Control::sendActions(std::uint64_t events) {
    // An action may change the table (a segue replaces the screen, a handler adds targets):
    // send from a copy so each registered action runs exactly once.
    const std::vector<TargetAction> snapshot = targets_;
    // The strong reference keeps the control alive while an action drops its other owners.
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

// The control itself is passed as the sender.
void Control::sendAction(const std::string& selector, const foundation::ObjectRef& target) {
    target->performAction(selector, shared_from_this());
}

unsigned Control::state() const {
    // With highlighted set and enabled off, the mask is normal | highlighted | disabled.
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

foundation::ClassInfo Control::describeClass() {
    return foundation::ClassBuilder<Control>("UIControl", "UIView")
        .property(
            "enabled",
            [](Control& c, const foundation::Value& v) {
                // A value that is not a bool leaves the flag unchanged; the same holds for
                // "selected".
                if (auto flag = std::get_if<bool>(&v)) {
                    c.setEnabled(*flag);
                }
            },
            [](const Control& c) { return foundation::Value(c.isEnabled()); })
        .property(
            "selected",
            [](Control& c, const foundation::Value& v) {
                if (auto flag = std::get_if<bool>(&v)) {
                    c.setSelected(*flag);
                }
            },
            [](const Control& c) { return foundation::Value(c.isSelected()); })
        .build();
}

}  // namespace uikit
