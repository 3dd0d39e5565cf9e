#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "foundation/objects/Console.h"
#include "platform/support/TestBackend.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/ViewController.h"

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

// Runs the main loop until the console holds a line that begins with the text.
bool runUntilLineStarting(const foundation::Console::Capture& console, const std::string& start);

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

// Every fault, for a test that goes through them all.
inline constexpr TransportFault transportFaults[] = {
    TransportFault::refused,
    TransportFault::timedOut,
    TransportFault::certificateForAnotherHost,
    TransportFault::droppedMidBody,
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

// The fixture of a screen reached by segues that talks to the backend: the app's
// environment, a test backend, and the screen of the scene (by its scene id) with its view
// loaded. Whatever the screen still presents is dismissed after the test.
template <class Screen>
class BackendSceneTest : public ::testing::Test {
  protected:
    explicit BackendSceneTest(std::string sceneId) : sceneId_(std::move(sceneId)) {}

    void TearDown() override { screen->dismiss(false, nullptr); }

    // A fresh screen of the same scene.
    std::shared_ptr<Screen> loadScreen() const {
        return testsupport::AppEnvironment::loadScene<Screen>(sceneId_);
    }

  private:
    // Declared first: the screen below is loaded from it.
    const std::string sceneId_;

  protected:
    testsupport::AppEnvironment environment;
    testsupport::TestBackend backend;
    std::shared_ptr<Screen> screen = loadScreen();
};

}  // namespace accounttest
