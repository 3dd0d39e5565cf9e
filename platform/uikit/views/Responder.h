#pragma once

#include <memory>
#include <vector>

#include "foundation/objects/Object.h"

namespace uikit {

class Event;
class Touch;

// The base of everything that takes part in event handling: views and view controllers.
//
// At most one responder is the first responder (the one the keyboard types into). The app
// runs one window at a time, so it is kept for the whole process rather than per window, and a
// responder need not be in a window to become it. The first responder is held weakly: one that
// goes away leaves none.
class Responder : public foundation::Object {
  public:
    // The next object up the chain: a view's controller (for a root view) or superview, a
    // controller's parent or the superview of its view. Null at the top.
    virtual std::shared_ptr<Responder> nextResponder() const;

    // Only responders that answer true here (text fields) can become first responder.
    virtual bool canBecomeFirstResponder() const;
    // Asks the current first responder to resign first; false when it refuses or when this
    // responder cannot become first responder. True when it already is.
    virtual bool becomeFirstResponder();
    // Gives up first responder status; true when this is not the first responder.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<Responder> currentFirstResponder();

    // A touch sequence delivered to the responder the window's hit test found. A responder
    // that does not handle touches passes them up the chain, so a cell's touches reach the
    // table that scrolls.
    using Touches = std::vector<std::shared_ptr<Touch>>;
    virtual void touchesBegan(const Touches& touches, const Event* event);
    virtual void touchesMoved(const Touches& touches, const Event* event);
    virtual void touchesEnded(const Touches& touches, const Event* event);
    virtual void touchesCancelled(const Touches& touches, const Event* event);

    static foundation::ClassInfo describeClass();
};

}  // namespace uikit
