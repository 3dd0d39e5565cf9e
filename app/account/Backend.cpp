#include "account/Backend.h"

#include <atomic>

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
    foundation::URLRequest request(
        foundation::URL::fromString(std::string(backendBaseURL) + path).value(),
        foundation::URLRequest::CachePolicy::useProtocolCachePolicy, backendTimeoutInterval());
    request.httpMethod = "POST";
    return request;
}
