/*
 * Turns a URLError code into an Error in the URL error domain, carrying the code's fixed English
 * text and the failing URL.
 */
#include "foundation/net/URLError.h"

namespace foundation {

namespace {

// Each listed code has its own text; unknown, and any value outside the enum, falls to the generic
// text after the switch.
const char* textFor(URLError::Code code) {
    switch (code) {
        case URLError::timedOut:
            return "The request timed out.";
        case URLError::unsupportedURL:
            return "unsupported URL";
        case URLError::cannotFindHost:
            return "A server with the specified hostname could not be found.";
        case URLError::cannotConnectToHost:
            return "Could not connect to the server.";
        case URLError::networkConnectionLost:
            return "The network connection was lost.";
        case URLError::httpTooManyRedirects:
            return "too many HTTP redirects";
        case URLError::dataLengthExceedsMaximum:
            return "resource exceeds maximum size";
        case URLError::secureConnectionFailed:
            return "An SSL error has occurred and a secure connection to the server cannot be "
                   "made.";
        case URLError::unknown:
            break;
    }
    return "unknown error";
}

}  // namespace

// The URL's text goes in under both failing-URL keys, so a reader of either finds the same string.
Error URLError::make(Code code, const URL& url) {
    return Error(errorDomain, code,
                 {{Error::localizedDescriptionKey, textFor(code)},
                  {failingURLStringKey, url.absoluteString()},
                  {failingURLKey, url.absoluteString()}});
}

}  // namespace foundation
