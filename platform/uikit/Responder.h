#pragma once

#include <memory>

#include "foundation/Object.h"

namespace uikit {

// The base of everything that takes part in event handling: views and view controllers.
class Responder : public foundation::Object {
  public:
    // The next object up the chain: a view's controller (for a root view) or superview, a
    // controller's parent or the superview of its view. Null at the top.
    virtual std::shared_ptr<Responder> nextResponder() const;
};

}  // namespace uikit
