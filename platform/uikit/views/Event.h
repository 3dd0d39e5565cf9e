#pragma once

#include <memory>
#include <vector>

#include "foundation/objects/Object.h"
#include "uikit/views/Touch.h"

namespace uikit {

// One step of a touch sequence as the window system delivers it: the touches on the screen.
class Event : public foundation::Object {
  public:
    static std::shared_ptr<Event> create(std::vector<TouchRef> touches);

    const std::vector<TouchRef>& allTouches() const { return touches_; }

  private:
    std::vector<TouchRef> touches_;
};

}  // namespace uikit
