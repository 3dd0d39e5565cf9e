/*
 * Implements helpers for the account-screen tests. They include run-loop waits for an alert or for
 * a console line with a given prefix, a settle step that drains the URL session's delegate queue
 * and then the main loop, and alert checks. FaultyNetwork, for as long as it lives, makes requests
 * on one path fail below HTTP in one of four ways. Its destructor undoes the host mapping and
 * restores the request timeout it saved on construction.
 */
#include "AccountTestSupport.h"

#include <gtest/gtest.h>

#include "account/Backend.h"
#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "foundation/net/NetworkEnvironment.h"
#include "foundation/net/URLSession.h"
#include "platform/support/ClosedPort.h"
#include "shared_ui/LoadingOverlay.h"

namespace accounttest {

namespace {

using testsupport::BackendResponse;
using testsupport::TestBackend;

// The refused case maps and unmaps the backend host on this port.
constexpr int httpsPort = 443;

}  // namespace

bool runUntilAlert(const uikit::ViewController& screen) {
    return dispatch::RunLoop::runUntil(
        [&] { return testsupport::presentedAlert(screen) != nullptr; });
}

bool runUntilLineStarting(const foundation::Console::Capture& console, const std::string& start) {
    return dispatch::RunLoop::runUntil([&] {
        for (const auto& line : console.lines()) {
            // rfind from position 0 matches only at the start, so this is a prefix test. An empty
            // start matches any line, but no lines at all gives false.
            if (line.rfind(start, 0) == 0) {
                return true;
            }
        }
        return false;
    });
}

void settle() {
    // The empty sync returns only after every handler queued before it has run. Running the main
    // loop afterwards then catches what those handlers posted. In the reverse order, posts could
    // arrive after the loop was drained.
    foundation::URLSession::shared().delegateQueue().sync([] {});
    dispatch::RunLoop::runPending();
}

std::vector<std::string> actionTitles(const uikit::AlertController& alert) {
    std::vector<std::string> titles;
    for (const auto& action : alert.actions()) {
        titles.push_back(action->title());
    }
    return titles;
}

bool isCovered(uikit::ViewController& screen) {
    return screen.view()->viewWithTag(loadingOverlayTag) != nullptr;
}

std::string describe(TransportFault fault) {
    switch (fault) {
        case TransportFault::refused:
            return "Could not connect to the server.";
        case TransportFault::timedOut:
            return "The request timed out.";
        case TransportFault::certificateForAnotherHost:
            return "An SSL error has occurred and a secure connection to the server cannot be "
                   "made.";
        case TransportFault::droppedMidBody:
            return "The network connection was lost.";
    }
    // Reached only for a value outside the enum, and yields an empty string.
    return {};
}

FaultyNetwork::FaultyNetwork(TransportFault fault, const std::string& path)
    : fault_(fault), timeoutInterval_(backendTimeoutInterval()) {
    switch (fault) {
        case TransportFault::refused:
            // Leads the host to a loopback port where nothing listens. No backend is made, so
            // requestsReceived stays 0.
            foundation::NetworkEnvironment::shared().mapHost(
                TestBackend::host, httpsPort, "127.0.0.1", testsupport::closedLoopbackPort());
            break;
        case TransportFault::timedOut:
            backend_ = std::make_unique<TestBackend>();
            backend_->respond(
                path,
                BackendResponse(200, R"({"status":true})").withDelay(std::chrono::seconds(8)));
            // With a 0.3-second timeout, the 8-second delay means the answer never arrives before
            // the request gives up.
            setBackendTimeoutInterval(0.3);
            break;
        case TransportFault::certificateForAnotherHost:
            // Answers correctly, so the only failure is the certificate check.
            backend_ = std::make_unique<TestBackend>(TestBackend::Certificate::forAnotherHost);
            backend_->respond(path, BackendResponse(200, R"({"status":true})"));
            break;
        case TransportFault::droppedMidBody:
            backend_ = std::make_unique<TestBackend>();
            backend_->respond(
                path, BackendResponse(200, std::string(100000, ' ') + "{}").droppingAfter(1000));
            break;
    }
}

FaultyNetwork::~FaultyNetwork() {
    // Only the refused case changed the host map. The timeout is restored in every case.
    if (fault_ == TransportFault::refused) {
        foundation::NetworkEnvironment::shared().unmapHost(TestBackend::host, httpsPort);
    }
    setBackendTimeoutInterval(timeoutInterval_);
}

std::size_t FaultyNetwork::requestsReceived() const {
    return backend_ ? backend_->requests().size() : 0;
}

void expectAlert(const std::shared_ptr<uikit::AlertController>& alert, const std::string& title,
                 const std::string& message) {
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->preferredStyle(), uikit::AlertController::Style::alert);
    EXPECT_EQ(alert->alertTitle(), title);
    EXPECT_EQ(alert->message(), message);
    // The assertion stops the check before actions()[0] is read when there is not exactly one
    // action.
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "OK");
    EXPECT_EQ(alert->actions()[0]->style(), uikit::AlertAction::Style::defaultStyle);
}

}  // namespace accounttest
