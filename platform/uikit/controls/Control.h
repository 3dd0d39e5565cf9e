#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "uikit/views/Event.h"
#include "uikit/views/Touch.h"
#include "uikit/views/View.h"

namespace uikit {

// The events a control sends, as the platform numbers them, so masks combine with |.
enum ControlEvents : std::uint64_t {
    touchDown = 1 << 0,
    touchDownRepeat = 1 << 1,
    touchDragInside = 1 << 2,
    touchDragOutside = 1 << 3,
    touchDragEnter = 1 << 4,
    touchDragExit = 1 << 5,
    touchUpInside = 1 << 6,
    touchUpOutside = 1 << 7,
    touchCancel = 1 << 8,
    valueChanged = 1 << 12,
    primaryActionTriggered = 1 << 13,
    editingDidBegin = 1 << 16,
    editingChanged = 1 << 17,
    editingDidEnd = 1 << 18,
    editingDidEndOnExit = 1 << 19,
    allTouchEvents = 0x0FFF,
    allEditingEvents = 0xF0000,
    allEvents = 0xFFFFFFFF,
};

// The state a control is drawn in; per-state values (titles, images) are keyed by it.
enum ControlState : unsigned {
    normal = 0,
    highlighted = 1 << 0,
    disabled = 1 << 1,
    selected = 1 << 2,
};

// A view that sends actions to targets when events happen to it. Targets are held weakly:
// an action whose target is gone is skipped.
//
// Touches reach a control through touchesBegan/Moved/Ended/Cancelled (the window system's and
// the tests' way in), which follow the first touch given and run the tracking hooks:
// - began: beginTracking; when it answers true the control tracks, is highlighted and sends
//   touchDown. A disabled control, or one already tracking, takes no new touch.
// - moved: continueTracking; while it answers true, touchDragInside or touchDragOutside is
//   sent (with touchDragEnter or touchDragExit when the touch crossed the edge). An answer of
//   false ends tracking at once, with no further hook and no touch-up event.
// - ended: endTracking with the touch, then touchUpInside or touchUpOutside.
// - cancelled: cancelTracking, then touchCancel.
// A touch counts as inside while it is within touchSlop points of the bounds, as a finger
// drifts while it presses.
class Control : public View {
  public:
    using Handler = std::function<void(Control& sender)>;

    static std::shared_ptr<Control> create(const coregraphics::Rect& frame = {});

    // Adds (target, selector) for the events; adding the same pair again widens its events.
    void addTarget(const foundation::ObjectRef& target, const std::string& selector,
                   std::uint64_t events);
    void removeTarget(const foundation::ObjectRef& target, const std::string& selector,
                      std::uint64_t events);
    // A closure run for the events, as a storyboard segue or code attaches one.
    void addAction(Handler handler, std::uint64_t events);
    // The selectors registered for the target and any of the events.
    std::vector<std::string> actionsForTarget(const foundation::ObjectRef& target,
                                              std::uint64_t events) const;
    // The events that have at least one action, as a mask.
    std::uint64_t allControlEvents() const;

    // Sends every action registered for any of the events, in the order they were added.
    virtual void sendActions(std::uint64_t events);
    // Delivers one action to its target; subclasses may observe or redirect it.
    virtual void sendAction(const std::string& selector, const foundation::ObjectRef& target);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    // The current state as a mask of ControlState values.
    unsigned state() const;

    static constexpr CGFloat touchSlop = 70;

    void touchesBegan(const Touches& touches, const Event* event) override;
    void touchesMoved(const Touches& touches, const Event* event) override;
    void touchesEnded(const Touches& touches, const Event* event) override;
    void touchesCancelled(const Touches& touches, const Event* event) override;

    // The tracking hooks subclasses override. The base ones answer true and do nothing else.
    virtual bool beginTracking(const Touch& touch, const Event* event);
    virtual bool continueTracking(const Touch& touch, const Event* event);
    // The touch is null when a caller ends tracking without one.
    virtual void endTracking(const Touch* touch, const Event* event);
    virtual void cancelTracking(const Event* event);
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    static foundation::ClassInfo describeClass();

  private:
    struct TargetAction {
        std::weak_ptr<foundation::Object> target;
        std::string selector;
        Handler handler;
        std::uint64_t events;
    };

    std::vector<TargetAction> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;

    bool isInsideTouchArea(const Touch& touch) const;
};

}  // namespace uikit
