#pragma once

#include <memory>
#include <vector>

#include "foundation/objects/Object.h"
#include "uikit/views/Touch.h"

namespace uikit {

// One step of a touch sequence as the window system delivers it: the touches on the screen,
// and when, in seconds on the window system's clock (what a flick's speed is measured by).
class Event : public foundation::Object {
  public:
    static std::shared_ptr<Event> create(std::vector<TouchRef> touches, double timestamp = 0);

    const std::vector<TouchRef>& allTouches() const { return touches_; }
    double timestamp() const { return timestamp_; }

  private:
    std::vector<TouchRef> touches_;
    double timestamp_ = 0;
};

}  // namespace uikit
