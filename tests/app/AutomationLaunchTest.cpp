/*
 * Starts the real executable as a child process, with the automation socket variable pointing into
 * a temporary directory, and drives it through a client. The client reads the view tree, checks
 * the sign-in screen's identifiers and email field, taps sign-in with empty fields to raise an
 * alert, and types into the email field. It then sends SIGTERM and expects a clean exit that
 * removes the socket file. The two helpers walk the JSON tree, where each node carries
 * "identifier" and "children".
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/support/AppProcess.h"
#include "automation/client/AutomationClient.h"
#include "platform/support/ScopedEnvironment.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

using nlohmann::json;

// Every identifier in the tree, depth first.
void collectIdentifiers(const json& node, std::vector<std::string>& identifiers) {
    // Each node must hold a string identifier. Empty ones are left out of the list, but their
    // children are still walked.
    if (!node["identifier"].get<std::string>().empty()) {
        identifiers.push_back(node["identifier"]);
    }
    for (const auto& child : node["children"]) {
        collectIdentifiers(child, identifiers);
    }
}

// Searches depth first and returns the first match in pre-order, or nullptr. The pointer points
// into the json passed in and is only valid while that json lives.
const json* find(const json& node, const std::string& identifier) {
    if (node["identifier"] == identifier) {
        return &node;
    }
    for (const auto& child : node["children"]) {
        if (const json* found = find(child, identifier)) {
            return found;
        }
    }
    return nullptr;
}

// The real executable, headless, started with the launcher's variable: a client drives the
// sign-in screen it shows first, as a person would, and the socket goes with the app.
TEST(AutomationLaunchTest, TheRealAppListensOnTheLaunchersSocketAndShowsItsSignInScreen) {
    testsupport::TemporaryDirectory data;
    const auto socket = data.path() / "automation.sock";
    // The variable is set before the app process starts so the child inherits it in its
    // environment.
    testsupport::ScopedEnvironment variable("FENWO_AUTOMATION_SOCKET", socket.c_str());
    testsupport::AppProcess app(data.path());
    automation::AutomationClient client(socket.string(), 20);

    const json tree = client.tree();
    std::vector<std::string> identifiers;
    collectIdentifiers(tree["tree"], identifiers);
    for (const char* expected : {"login.view", "login.email", "login.password", "login.forgot",
                                 "login.signIn", "login.signUp"}) {
        EXPECT_NE(std::find(identifiers.begin(), identifiers.end(), expected), identifiers.end())
            << expected;
    }
    const json* email = find(tree["tree"], "login.email");
    ASSERT_NE(email, nullptr);
    EXPECT_EQ((*email)["class"], "UITextField");
    EXPECT_EQ((*email)["placeholder"], "Email");
    EXPECT_TRUE(tree["alert"].is_null());

    // Signing in with the fields empty is refused on the screen, before any request.
    client.tap({{"identifier", "login.signIn"}});
    // The tree is read only after the alert shows, so its title and message are present.
    client.wait({{"alert", true}});
    const json refused = client.tree();
    EXPECT_EQ(refused["alert"]["title"], "Error");
    EXPECT_EQ(refused["alert"]["message"], "Please enter your email");
    client.alertAction("OK");
    // The alert must be gone before the email field is tapped, or the tap would meet the alert.
    client.wait({{"alert", false}});

    client.tap({{"identifier", "login.email"}});
    client.typeText("ada@example.com");
    client.wait({{"firstResponder", {{"identifier", "login.email"}}}});
    EXPECT_EQ((*find(client.tree()["tree"], "login.email"))["text"], "ada@example.com");

    app.signal(SIGTERM);
    const int status = app.waitForExit();
    // WIFEXITED is false if SIGTERM killed the process outright, so this proves the app handled
    // the signal and exited on its own.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The app's orderly exit must remove the socket file it created.
    EXPECT_FALSE(std::filesystem::exists(socket));
}

}  // namespace
