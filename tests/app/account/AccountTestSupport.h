#pragma once

#include <memory>
#include <optional>
#include <string>

#include "support/TestBackend.h"
#include "uikit/AlertController.h"
#include "uikit/ViewController.h"

namespace accounttest {

// Runs the main loop until the condition holds; false after ten seconds.
bool runUntil(const std::function<bool()>& condition);

// Waits until the URL session's queue has run every completion handler it was given so
// far, then runs on the main thread what they posted (and what that posts in turn). Call
// it once the answer is known to be in, e.g. when the overlay has gone.
void settle();

// Checks the alert is an account alert: alert style, the title and message, and a single
// default-style "OK".
void expectAlert(const std::shared_ptr<uikit::AlertController>& alert, const std::string& title,
                 const std::string& message);

// Whether the screen's loading overlay is up.
bool isCovered(uikit::ViewController& screen);

// A way for a backend request to fail below HTTP.
enum class TransportFault {
    refused,                    // nothing listens where the host leads
    timedOut,                   // the answer takes longer than the request's timeout
    certificateForAnotherHost,  // the server's certificate names another host
    droppedMidBody,             // the connection is cut halfway through the answer's body
};

// The localized description of the URL error the fault gives.
std::string describe(TransportFault fault);

// Sets the network up so that requests on `path` fail with the fault, for as long as it
// lives; restores the network and the request timeout after.
class FaultyNetwork {
  public:
    FaultyNetwork(TransportFault fault, const std::string& path);
    ~FaultyNetwork();
    FaultyNetwork(const FaultyNetwork&) = delete;
    FaultyNetwork& operator=(const FaultyNetwork&) = delete;

    // Requests that reached an HTTP server (none when nothing listens).
    std::size_t requestsReceived() const;

  private:
    TransportFault fault_;
    double timeoutInterval_;
    std::unique_ptr<testsupport::TestBackend> backend_;
};

}  // namespace accounttest
