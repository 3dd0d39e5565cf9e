#include "uikit/views/Event.h"

namespace uikit {

std::shared_ptr<Event> Event::create(std::vector<TouchRef> touches) {
    auto event = std::make_shared<Event>();
    event->touches_ = std::move(touches);
    return event;
}

}  // namespace uikit
