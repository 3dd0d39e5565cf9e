#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dispatch/RunLoop.h"
#include "support/TestBackend.h"
#include "uikit/AlertController.h"
#include "uikit/ViewController.h"

// Helpers for the account screens' tests.
namespace accounttest {

// Runs the main loop until the screen (or what it presents) shows an alert.
bool runUntilAlert(const uikit::ViewController& screen);

// Runs the main loop until the caller's reference is the only one left to the screen: every
// request handler and posted step that held it has run and let it go. Then runs whatever is
// still queued.
template <class Screen>
bool runUntilOnlyCallerHolds(const std::shared_ptr<Screen>& screen) {
    const bool released = dispatch::RunLoop::runUntil([&] { return screen.use_count() == 1; });
    dispatch::RunLoop::runPending();
    return released;
}

// Waits until the URL session's queue has run every completion handler it was given so
// far, then runs on the main thread what they posted (and what that posts in turn). Call
// it once the answer is known to be in, e.g. when the overlay has gone.
void settle();

// Checks the alert is an account alert: alert style, the title and message, and a single
// default-style "OK".
void expectAlert(const std::shared_ptr<uikit::AlertController>& alert, const std::string& title,
                 const std::string& message);

// The titles of the alert's actions, in order.
std::vector<std::string> actionTitles(const uikit::AlertController& alert);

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
