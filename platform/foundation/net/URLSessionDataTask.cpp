/*
 * Tracks a data task's state and hands it to its session on resume; the session calls complete
 * once the load ends.
 */
#include "foundation/net/URLSessionDataTask.h"

#include "foundation/net/URLSession.h"

namespace foundation {

URLSessionDataTask::URLSessionDataTask(URLSession& session, URLRequest request,
                                       CompletionHandler completion)
    : session_(session), request_(std::move(request)), completion_(std::move(completion)) {}

void URLSessionDataTask::resume() {
    State expected = State::suspended;
    // Only the first call from suspended wins, even across threads; later or concurrent calls find
    // another state and do nothing.
    if (state_.compare_exchange_strong(expected, State::running)) {
        session_.start(sharedAs<URLSessionDataTask>());
    }
}

void URLSessionDataTask::complete(std::optional<Data> data, std::shared_ptr<URLResponse> response,
                                  std::optional<Error> error) {
    state_ = State::completed;
    CompletionHandler completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) {
        completion(std::move(data), std::move(response), std::move(error));
    }
}

}  // namespace foundation
