/*
 * Sets up and drives each road's fixture. SetUp starts the backend on the test's scratch folder.
 * It then points the backend host at the backend's loopback port and trusts its authority in this
 * process. Last it starts the app with the same rerouting and trust passed through its
 * environment, and connects an automation client to the app's socket. The helpers between all go
 * through that client: selectors come from the tree's shown nodes, and each step saves a numbered
 * picture into the road's folder. TearDown takes a last picture on failure, interrupts the app,
 * undoes the rerouting and trust, then stops the backend.
 */
#include "e2e/support/RoadTest.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <iostream>

#include "account/Backend.h"
#include "backend/support/RunningBackend.h"
#include "foundation/net/NetworkEnvironment.h"
#include "uikit/controllers/TabBar.h"

namespace e2e {

namespace {

// The host and port the app believes it talks to. Both this process and the app reroute them to
// the backend's loopback port.
constexpr const char* backendHost = "api.fenwo.example";
constexpr int httpsPort = 443;

// "sign-up screen" -> "sign-up-screen": a file name that needs no quoting.
std::string fileNamePart(const std::string& name) {
    std::string part;
    for (const char c : name) {
        // The cast keeps isalnum defined for bytes above 127. Each such byte, like every other
        // non-alphanumeric one, becomes its own dash.
        part += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    }
    return part;
}

std::string twoDigits(int number) {
    char text[16];
    // Pads to two digits, so 7 gives "07" and the pictures list by name in step order.
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

}  // namespace

void RoadTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // One folder per road, named "<suite>.<test>".
    snapshots_ = std::filesystem::path(FENWO_E2E_SNAPSHOTS) /
                 (std::string(test->test_suite_name()) + "." + test->name());
    // Emptied first, so pictures of an earlier run cannot sit among this run's numbered ones.
    std::filesystem::remove_all(snapshots_);
    std::filesystem::create_directories(snapshots_);

    backend_ = std::make_unique<BackendProcess>(scratch_.path() / "backend");
    // Kept as text because TearDown must hand the same text to removeTrustedCertificate.
    authorityPem_ = backendtest::readFile(backend_->authorityFile());
    // The road's own requests (accounts made ahead) reach the same backend the app talks to.
    auto& network = foundation::NetworkEnvironment::shared();
    // Needs the running backend, since its port is only known once its first console line has been
    // read.
    network.mapHost(backendHost, httpsPort, "127.0.0.1", backend_->port());
    // On failure SetUp stops here, but TearDown still runs and undoes the rerouting, because
    // backend_ is already set.
    ASSERT_TRUE(network.addTrustedCertificate(authorityPem_));

    // A fresh HOME gives the app an empty data folder (home/.local/share) and empty user defaults.
    const auto home = scratch_.path() / "home";
    std::filesystem::create_directories(home);
    const auto socket = scratch_.path() / "automation.socket";
    appProcess_ = std::make_unique<testsupport::AppProcess>(
        home / ".local" / "share",
        testsupport::AppProcess::Environment{
            {"HOME", home.string()},
            {"FENWO_AUTOMATION_SOCKET", socket.string()},
            {"FENWO_CONNECT_TO", std::string(backendHost) + ":" + std::to_string(httpsPort) +
                                     ":127.0.0.1:" + std::to_string(backend_->port())},
            {"FENWO_TRUSTED_CERTIFICATES", backend_->authorityFile().string()},
        });
    // A sanitizer build starts slowly.
    client_ = std::make_unique<automation::AutomationClient>(socket.string(), 60);
    // The app opens on sign-in.
    waitFor(identifier("login.email"));
    // The first picture, "01-launched.png".
    step("launched");
}

void RoadTest::TearDown() {
    if (HasFailure()) {
        if (client_) {
            // The app may already be gone. Catching here keeps a failed picture from skipping
            // endApp and the backend's stop below.
            try {
                step("at failure");
            } catch (const std::exception& error) {
                std::cerr << "no picture at the failure: " << error.what() << "\n";
            }
        }
        std::cerr << "What the road showed, step by step: " << snapshots_.string() << "\n";
    }
    // The app is ended while the backend still runs and the rerouting still holds. The backend
    // goes last.
    endApp();
    if (backend_) {
        auto& network = foundation::NetworkEnvironment::shared();
        network.unmapHost(backendHost, httpsPort);
        network.removeTrustedCertificate(authorityPem_);
        // stop answers -1 when a signal ended the process, so only a clean exit with status 0
        // passes.
        EXPECT_EQ(backend_->stop(), 0) << "fenwo-backend did not end cleanly on SIGTERM";
    }
}

void RoadTest::endApp() {
    // The automation connection is closed before the app is signalled.
    client_.reset();
    if (!appProcess_) {
        return;
    }
    // A SIGINT sent before the app handles signals would end it by the signal, and the exit check
    // below would fail.
    ASSERT_TRUE(appProcess_->waitUntilHandlingSignals());
    appProcess_->signal(SIGINT);
    const int status = appProcess_->waitForExit();
    // WIFEXITED holds only for a normal exit. An app killed by SIGINT fails this check even though
    // it ended.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the app did not exit with status 0 on SIGINT (wait status " << status << ")";
}

std::filesystem::path RoadTest::step(const std::string& name) {
    // Pre-incremented, so the first picture is 01. For example, the second step "sign-in filled
    // in" becomes "02-sign-in-filled-in.png".
    const auto file = snapshots_ / (twoDigits(++steps_) + "-" + fileNamePart(name) + ".png");
    app().snapshot(file.string());
    return file;
}

void RoadTest::fill(const std::string& fieldIdentifier, const std::string& text) {
    // The selector is resolved once. The tap and the first-responder wait then name the very same
    // field, even if another screen lies below with a field of that identifier.
    const json field = topmost(fieldIdentifier);
    app().tap(field);
    // Without this wait the keys could reach whatever held the focus before the tap.
    waitFor({{"firstResponder", field}});
    app().key("selectAll");
    app().key("backspace");
    app().typeText(text);
}

void RoadTest::waitFor(const json& condition, double timeout) {
    app().wait(condition, timeout);
}

void RoadTest::waitForScreen(const std::string& controllerClass) {
    waitFor({{"presented", controllerClass}});
}

RoadTest::json RoadTest::waitForAlert() {
    waitFor({{"alert", true}});
    // Read after the wait, so the tree is sure to hold the alert's description.
    return tree().at("alert");
}

void RoadTest::answerAlert(const std::string& title, const std::string& message,
                           const std::string& action) {
    const json alert = waitForAlert();
    EXPECT_EQ(alert.value("title", ""), title);
    EXPECT_EQ(alert.value("message", ""), message);
    // Taken before the action, so the picture shows the alert.
    step(title + " alert");
    app().alertAction(action);
    // Waiting for it to go keeps the next step from seeing or tapping the closing alert.
    waitFor({{"alert", false}});
}

RoadTest::json RoadTest::tree() {
    return app().tree();
}

std::optional<RoadTest::json> RoadTest::node(const json& tree, const std::string& identifier) {
    std::optional<json> found;
    for (const auto& shown : shownNodes(tree)) {
        if (shown.value("identifier", "") == identifier) {
            // Overwritten on each match, so the last shown match in tree order wins. That one lies
            // on the topmost screen.
            found = shown;
        }
    }
    return found;
}

std::vector<RoadTest::json> RoadTest::shownNodes(const json& tree) {
    std::vector<json> nodes;
    // A std::function lets the lambda call itself. A node marked hidden returns before it or any
    // of its descendants is added. Transparent or offscreen views still count, since only "hidden"
    // is read.
    const std::function<void(const json&)> visit = [&](const json& node) {
        if (node.value("hidden", false)) {
            return;
        }
        nodes.push_back(node);
        for (const auto& child : node.value("children", json::array())) {
            visit(child);
        }
    };
    visit(tree);
    return nodes;
}

RoadTest::json RoadTest::topmost(const std::string& identifier) {
    const auto nodes = shownNodes(tree().at("tree"));
    const auto matches = std::count_if(nodes.begin(), nodes.end(), [&](const json& node) {
        return node.value("identifier", "") == identifier;
    });
    // The last shown match is the topmost one. Two matches give index 1. With none, index 0 lets
    // the app answer its own no-match error.
    return {{"identifier", identifier}, {"index", std::max<long>(matches - 1, 0)}};
}

coregraphics::Rect RoadTest::frameOf(const std::string& identifier) {
    // Waits first, so a view still appearing is not reported missing.
    waitFor(RoadTest::identifier(identifier));
    const auto found = node(tree().at("tree"), identifier);
    if (!found) {
        throw std::runtime_error("no view " + identifier + " in the tree");
    }
    return frameIn(*found);
}

coregraphics::Rect RoadTest::frameIn(const json& node) {
    const auto& frame = node.at("frame");
    // The tree gives a frame as [x, y, width, height], for example [20, 120, 150, 44].
    return {frame.at(0).get<double>(), frame.at(1).get<double>(), frame.at(2).get<double>(),
            frame.at(3).get<double>()};
}

ScreenPicture RoadTest::picture(const std::string& stepName) {
    const auto file = step(stepName);
    // The tree's root is the window, so its width in points sets the picture's scale.
    return ScreenPicture(file, frameIn(tree().at("tree")).width());
}

void RoadTest::createAccount(const std::string& username, const std::string& email,
                             const std::string& password) {
    // Sent from this process, so the rerouting and trust set up in SetUp carry it to the test's
    // backend.
    const auto answer =
        backendtest::send(makeBackendJSONRequest("/register", {{"email", email},
                                                               {"username", username},
                                                               {"password", password},
                                                               {"device_id", ""},
                                                               {"name", username}}));
    ASSERT_EQ(answer.status, 200) << answer.body;
}

void RoadTest::signIn(const std::string& email, const std::string& password) {
    fill("login.email", email);
    fill("login.password", password);
    step("sign-in filled in");
    tap("login.signIn");
    answerAlert("Success", "User Successfully login");
    waitForScreen("MainTabBar");
    step("tab bar");
}

coregraphics::Rect RoadTest::tabBarFrame() {
    const auto nodes = shownNodes(tree().at("tree"));
    // The bar's class is the platform's own, not one storyboards name.
    const auto bar = std::find_if(nodes.rbegin(), nodes.rend(), [](const json& node) {
        const std::string name = node.value("class", "");
        return name.size() >= 6 && name.compare(name.size() - 6, 6, "TabBar") == 0;
    });
    if (bar == nodes.rend()) {
        throw std::runtime_error("no tab bar on screen");
    }
    return frameIn(*bar);
}

void RoadTest::openTab(Tab tab, const std::string& viewIdentifier) {
    // The bar draws its items itself, one slot each across its width: an item is tapped at
    // the middle of its slot.
    constexpr double tabCount = 5;
    const auto frame = tabBarFrame();
    const double slot = frame.width() / tabCount;
    // The enum's order must match the bar's item order. For a 390-point bar each slot is 78
    // points, so Tab::map (2) is tapped at x + 195, halfway down the bar's height.
    app().tap({{"point",
                {frame.x() + slot * (static_cast<double>(tab) + 0.5),
                 frame.y() + uikit::TabBar::barHeight / 2}}});
    waitFor(identifier(viewIdentifier));
    step("tab " + viewIdentifier);
}

}  // namespace e2e
