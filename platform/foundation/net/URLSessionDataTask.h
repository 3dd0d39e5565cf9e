#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/net/URLRequest.h"
#include "foundation/net/URLResponse.h"
#include "foundation/objects/Error.h"
#include "foundation/objects/Object.h"
#include "foundation/text/Data.h"

namespace foundation {

class URLSession;

// One load of a request by a URL session. It does nothing until resumed; its completion
// handler then runs once, on the session's queue. The session keeps a resumed task alive
// until its handler has run, so the caller need not keep it.
class URLSessionDataTask : public Object {
  public:
    // Data and response when the load succeeded (the data possibly empty), an error when it
    // failed (and then neither data nor response).
    using CompletionHandler =
        std::function<void(std::optional<Data> data, std::shared_ptr<URLResponse> response,
                           std::optional<Error> error)>;
    enum class State { suspended, running, completed };

    // Starts the load; later calls do nothing.
    void resume();
    State state() const { return state_; }
    const URLRequest& originalRequest() const { return request_; }

  private:
    friend class URLSession;
    URLSessionDataTask(URLSession& session, URLRequest request, CompletionHandler completion);
    // Runs the completion handler (on the session's queue) and lets it go, with everything
    // it holds.
    void complete(std::optional<Data> data, std::shared_ptr<URLResponse> response,
                  std::optional<Error> error);

    URLSession& session_;
    const URLRequest request_;
    CompletionHandler completion_;
    std::atomic<State> state_{State::suspended};
};

}  // namespace foundation
