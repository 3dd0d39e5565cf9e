#pragma once

#include <curl/curl.h>
#include <openssl/types.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "foundation/net/HTTPHeaderFields.h"
#include "foundation/net/NetworkEnvironment.h"
#include "foundation/net/URLRequest.h"
#include "foundation/net/URLSessionDataTask.h"
#include "foundation/text/Data.h"

namespace foundation {

// One request on the wire: a libcurl easy handle set up from the request and the network
// environment, collecting the answer. Used only on the transfer loop's thread once started.
class URLTransfer {
  public:
    using Clock = std::chrono::steady_clock;
    using Finished = URLSessionDataTask::CompletionHandler;

    // resourceTimeout: seconds the whole transfer may take (not positive: the default).
    URLTransfer(URLRequest request, double resourceTimeout,
                const NetworkEnvironment::Settings& environment, Finished finished);
    ~URLTransfer();
    URLTransfer(const URLTransfer&) = delete;
    URLTransfer& operator=(const URLTransfer&) = delete;

    CURL* handle() const { return handle_; }
    // When the transfer times out: idle too long since its last sign of progress, or at
    // the end of the time the whole transfer may take, whichever comes first.
    Clock::time_point deadline() const {
        return std::min(lastActivity_ + idleTimeout_, resourceDeadline_);
    }
    // Marks the start of the transfer on the wire, where both timeouts start counting.
    void started();

    // Ends the transfer's trip on the wire, once its handle is out of the multi handle:
    // either follows the answer's redirect within the same origin and returns true (the
    // handle, set up for the new URL, goes in again), or reports the outcome to the handler.
    bool finishOrFollowRedirect(CURLcode result);
    void finishTimedOut();

  private:
    void setUp(const NetworkEnvironment::Settings& environment);
    // The same-origin URL the answer redirects to, if it is a redirect to follow.
    std::optional<std::string> sameOriginRedirect() const;
    void follow(const std::string& url);
    void finish(CURLcode result);
    curl_slist* headerList() const;
    void report(std::optional<Error> error);

    static size_t onHeader(char* text, size_t size, size_t count, void* self);
    static size_t onBody(char* bytes, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded,
                          curl_off_t uploadTotal, curl_off_t uploaded);
    static CURLcode onSSLContext(CURL* handle, void* context, void* self);

    const URLRequest request_;
    Finished finished_;
    CURL* handle_;
    curl_slist* headers_ = nullptr;
    curl_slist* connectTo_ = nullptr;
    // The authorities to verify against, when the environment adds any.
    std::shared_ptr<X509_STORE> trustStore_;

    Clock::duration idleTimeout_;
    Clock::duration resourceTimeout_;
    Clock::time_point lastActivity_;
    Clock::time_point resourceDeadline_;
    curl_off_t uploaded_ = 0;
    int redirectsFollowed_ = 0;

    HTTPHeaderFields responseHeaders_;
    Data body_;
    // The body grew past URLSession::maximumResponseBodyLength.
    bool tooLarge_ = false;
};

}  // namespace foundation
