/*
 * Makes sessions with a role and the identifier "session-N", where N counts up from 1 across the
 * process; the counter is atomic.
 */
#include "uikit/application/SceneSession.h"

#include <atomic>

namespace uikit {

std::shared_ptr<SceneSession> SceneSession::create(std::string role) {
    static std::atomic<unsigned> next{1};
    auto session = std::make_shared<SceneSession>();
    session->role_ = std::move(role);
    session->persistentIdentifier_ = "session-" + std::to_string(next++);
    return session;
}

}  // namespace uikit
