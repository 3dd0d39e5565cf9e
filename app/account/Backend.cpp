/*
 * Builds the backend requests for the account screens from one base URL and a timeout. The timeout
 * is held in an atomic, so a test may change it while a request is being built on another thread.
 */
#include "account/Backend.h"

#include <atomic>

#include "foundation/json/JSONSerialization.h"
#include "foundation/objects/Error.h"

namespace {

std::atomic<double> timeoutInterval{60};

}  // namespace

double backendTimeoutInterval() {
    return timeoutInterval.load();
}

void setBackendTimeoutInterval(double seconds) {
    timeoutInterval.store(seconds);
}

foundation::URLRequest makeBackendRequest(const std::string& path) {
    // The interval is read when the request is built, so a request keeps the interval it was made
    // with even if the setting changes later.
    foundation::URLRequest request(
        foundation::URL::fromString(std::string(backendBaseURL) + path).value(),
        foundation::URLRequest::CachePolicy::useProtocolCachePolicy, backendTimeoutInterval());
    request.httpMethod = "POST";
    return request;
}

foundation::URLRequest makeBackendJSONRequest(const std::string& path,
                                              const foundation::JSONValue& body) {
    foundation::URLRequest request = makeBackendRequest(path);
    try {
        request.httpBody = foundation::JSONSerialization::data(body);
    } catch (const foundation::Error&) {
        // Text that JSON cannot carry: the request goes without a body.
    }
    // The content type is set whether or not the body could be written.
    request.setValue("application/json", "Content-Type");
    return request;
}
