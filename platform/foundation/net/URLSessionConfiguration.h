#pragma once

namespace foundation {

// How a URL session loads: the limits every one of its tasks shares.
class URLSessionConfiguration {
  public:
    static constexpr double defaultTimeoutIntervalForResource = 60;

    static URLSessionConfiguration defaultSessionConfiguration();

    // Seconds a whole load may take, from its start to the last byte of the answer,
    // redirects included, however steadily bytes come; past it the task fails as timed out.
    // Unlike the platform's default of a week, the default is a minute: an answer fed a
    // byte at a time would otherwise keep a screen waiting for ever, since a request's
    // own timeout only bounds idle time. A value that is not positive means the default.
    double timeoutIntervalForResource = defaultTimeoutIntervalForResource;
};

}  // namespace foundation
