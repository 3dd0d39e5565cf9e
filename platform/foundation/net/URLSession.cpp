/*
 * Runs a session's data tasks: start hands each resumed task to the transfer loop as a transfer
 * built from its request, the resource timeout and the network settings at that moment, and posts
 * the result to the delegate queue. invalidateAndCancel detaches the loop under the mutex, so
 * later starts find none.
 */
#include "foundation/net/URLSession.h"

#include "foundation/net/NetworkEnvironment.h"
#include "foundation/net/URLTransfer.h"
#include "foundation/net/URLTransferLoop.h"

namespace foundation {

URLSession& URLSession::shared() {
    static URLSession session(URLSessionConfiguration::defaultSessionConfiguration());
    return session;
}

URLSession::URLSession(URLSessionConfiguration configuration)
    : configuration_(configuration),
      delegateQueue_("foundation.URLSession.delegateQueue"),
      transfers_(std::make_unique<URLTransferLoop>()) {}

URLSession::~URLSession() = default;

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(
    URLRequest request, URLSessionDataTask::CompletionHandler completion) {
    return std::shared_ptr<URLSessionDataTask>(
        new URLSessionDataTask(*this, std::move(request), std::move(completion)));
}

void URLSession::start(std::shared_ptr<URLSessionDataTask> task) {
    // Holding the task in the capture keeps it alive until its handler has run on the queue.
    auto finished = [this, task](std::optional<Data> data, std::shared_ptr<URLResponse> response,
                                 std::optional<Error> error) {
        delegateQueue_.async([task, data = std::move(data), response = std::move(response),
                              error = std::move(error)]() mutable {
            task->complete(std::move(data), std::move(response), std::move(error));
        });
    };
    std::lock_guard lock(mutex_);
    if (transfers_) {
        transfers_->start(std::make_unique<URLTransfer>(
            task->originalRequest(), configuration_.timeoutIntervalForResource,
            NetworkEnvironment::shared().settings(), std::move(finished)));
    }
}

void URLSession::invalidateAndCancel() {
    std::unique_ptr<URLTransferLoop> transfers;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock, then destroyed outside it; a start racing with this sees null
        // and starts nothing.
        transfers = std::move(transfers_);
    }
    // Joined first: once the loop is gone nothing posts to the queue any more, so waiting
    // for the queue waits for the last handler.
    transfers.reset();
    // An empty block, which runs only after everything posted before it.
    delegateQueue_.sync([] {});
}

}  // namespace foundation
