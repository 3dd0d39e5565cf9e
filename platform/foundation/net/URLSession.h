#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

#include "dispatch/SerialQueue.h"
#include "foundation/net/URLRequest.h"
#include "foundation/net/URLSessionConfiguration.h"
#include "foundation/net/URLSessionDataTask.h"

namespace foundation {

class URLTransferLoop;

// Loads URLs over HTTPS, with certificate and host-name verification always on. Transfers
// run concurrently on the session's own thread; every completion handler runs on the
// session's one serial background queue, never on the main thread. Only "https" URLs are
// loaded; a request for another scheme fails as an unsupported URL. A redirect is followed
// only within the same scheme, host and port (a 307 or 308 with the request's method and
// body); any other redirect is handed to the caller as the answer it is.
class URLSession {
  public:
    // The largest answer body held (8 MiB); a longer one fails the task with
    // URLError::dataLengthExceedsMaximum. The backend's answers are a few dozen bytes.
    static constexpr std::size_t maximumResponseBodyLength = 8 * 1024 * 1024;

    // The shared session, with the default configuration.
    static URLSession& shared();
    // A session of its own, with its own thread and queue.
    explicit URLSession(URLSessionConfiguration configuration);
    ~URLSession();
    URLSession(const URLSession&) = delete;
    URLSession& operator=(const URLSession&) = delete;

    // A task for the request; it starts when resumed.
    std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request,
                                                 URLSessionDataTask::CompletionHandler completion);
    // Ends the session's work for good: transfers under way are dropped unreported, and the
    // call returns once every completion handler already posted has run. Tasks resumed
    // afterwards never start. The app's exit calls it while everything a handler may use
    // still exists, since the session itself, a static, may end after such things.
    void invalidateAndCancel();
    // The queue the completion handlers run on.
    dispatch::SerialQueue& delegateQueue() { return delegateQueue_; }
    const URLSessionConfiguration& configuration() const { return configuration_; }

  private:
    friend class URLSessionDataTask;
    void start(std::shared_ptr<URLSessionDataTask> task);

    const URLSessionConfiguration configuration_;
    // Declared before the transfer loop so that it outlives it: the loop's last finished
    // transfers still post their handlers here.
    dispatch::SerialQueue delegateQueue_;
    std::mutex mutex_;
    std::unique_ptr<URLTransferLoop> transfers_;  // guarded by mutex_; null once invalidated
};

}  // namespace foundation
