#pragma once

#include "foundation/net/URL.h"
#include "foundation/objects/Error.h"

namespace foundation {

// The errors of URL loading, in the platform's URL error domain with its codes and texts.
class URLError {
  public:
    static constexpr const char* errorDomain = "NSURLErrorDomain";
    static constexpr const char* failingURLStringKey = "NSErrorFailingURLStringKey";
    static constexpr const char* failingURLKey = "NSErrorFailingURLKey";

    enum Code : long {
        unknown = -1,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        httpTooManyRedirects = -1007,
        dataLengthExceedsMaximum = -1103,
        secureConnectionFailed = -1200,
    };

    // The error for a failed load of the URL: its code, the code's text as the localized
    // description, and the URL.
    static Error make(Code code, const URL& url);
};

}  // namespace foundation
