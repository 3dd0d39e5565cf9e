/*
 * Builds an event from the touch list and timestamp it is given. The list is moved into the event,
 * which keeps the touches alive.
 */
#include "uikit/views/Event.h"

namespace uikit {

std::shared_ptr<Event> Event::create(std::vector<TouchRef> touches, double timestamp) {
    auto event = std::make_shared<Event>();
    event->touches_ = std::move(touches);
    event->timestamp_ = timestamp;
    return event;
}

}  // namespace uikit
