#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// What the test backend answers on one path, as a test scripts it, e.g.
// BackendResponse(200, R"({"token":"t"})").withHeader("X-Id", "1").withDelay(2s).
struct BackendResponse {
    explicit BackendResponse(int status = 200, std::string body = {})
        : status(status), body(std::move(body)) {}

    BackendResponse& withHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    BackendResponse& withDelay(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
    BackendResponse& droppingAfter(std::size_t bodyBytes) {
        dropAfterBodyBytes = bodyBytes;
        return *this;
    }
    BackendResponse& chunked() {
        sentInChunks = true;
        return *this;
    }
    BackendResponse& drippingEvery(std::chrono::milliseconds interval) {
        dripInterval = interval;
        return *this;
    }
    BackendResponse& answeringWhenArrived(std::size_t requests) {
        answerWhenArrived = requests;
        return *this;
    }

    int status;
    // The body's bytes, sent as they are.
    std::string body;
    // Header fields in order; without a "Content-Type" the body goes as application/json.
    std::vector<std::pair<std::string, std::string>> headers;
    // How long to wait before answering.
    std::chrono::milliseconds delay{0};
    // Announces the whole body's length, sends only this many bytes of it, then cuts the
    // connection.
    std::optional<std::size_t> dropAfterBodyBytes;
    // Sends the body in chunks, announcing no length, as a stream of unknown size comes.
    bool sentInChunks = false;
    // Announces the whole body's length and sends it one byte at a time, this long apart:
    // never idle long, but slow.
    std::optional<std::chrono::milliseconds> dripInterval;
    // Holds every request on the path until this many have arrived; when they have not
    // within five seconds, answers 503 instead. So only requests that are under way at the
    // same time get the scripted answer.
    std::size_t answerWhenArrived = 0;
};

}  // namespace testsupport
