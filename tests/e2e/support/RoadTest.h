#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/support/AppProcess.h"
#include "automation/client/AutomationClient.h"
#include "coregraphics/Geometry.h"
#include "e2e/support/BackendProcess.h"
#include "e2e/support/ScreenPicture.h"
#include "platform/support/TemporaryDirectory.h"

namespace e2e {

// A road: the real app, as the person sees it, against the real local backend. Each test
// starts fenwo-backend on a folder of its own and the app (its home and data folder apart
// too, so its user defaults and store start empty) pointed at that backend, and drives the
// app through its automation socket. Each step the road names is saved as a picture,
// Testing/e2e-snapshots/<road>/NN-<step>.png in the build, and the folder is printed when the
// road fails, with one more picture of the moment it failed.
//
// At the end the app is interrupted (SIGINT) and must exit with status 0; the backend is
// stopped (SIGTERM) and must too.
class RoadTest : public ::testing::Test {
  protected:
    using json = nlohmann::json;

    // How long a wait may take before the road fails. Only a failing road waits it out.
    static constexpr double patience = 30;

    void SetUp() override;
    void TearDown() override;

    automation::AutomationClient& app() { return *client_; }
    BackendProcess& backend() { return *backend_; }

    // Saves what the window shows now as the road's next picture, and answers its file.
    std::filesystem::path step(const std::string& name);

    static json identifier(const std::string& identifier) { return {{"identifier", identifier}}; }
    // The view with that identifier on the topmost screen: a presented screen lies over the
    // one that presented it, which stays in the window below, later in the tree's order.
    json topmost(const std::string& identifier);

    // Taps the view with that identifier on the topmost screen.
    void tap(const std::string& identifier) { app().tap(topmost(identifier)); }
    // Taps the field and types the text in place of what it holds (select all, backspace).
    void fill(const std::string& fieldIdentifier, const std::string& text);
    void waitFor(const json& condition, double timeout = patience);
    // Waits for the presented controller on top to be of that class.
    void waitForScreen(const std::string& controllerClass);
    // Waits for an alert and answers it: {"title","message","actions":[...]}.
    json waitForAlert();
    // Waits for an alert with this title and message and taps its action.
    void answerAlert(const std::string& title, const std::string& message,
                     const std::string& action = "OK");

    json tree();
    // The view's node in the tree, searched depth first; none when no view has it.
    static std::optional<json> node(const json& tree, const std::string& identifier);
    // Every shown node of the tree (hidden ones and what they hold left out), in tree order.
    static std::vector<json> shownNodes(const json& tree);
    // The frame in window points of the visible view with that identifier; fails the road
    // when there is none.
    coregraphics::Rect frameOf(const std::string& identifier);
    static coregraphics::Rect frameIn(const json& node);
    // The picture of the window as drawn now.
    ScreenPicture picture(const std::string& stepName);

    // An account made the way the sign-up screen makes one, over the backend's HTTPS.
    void createAccount(const std::string& username, const std::string& email,
                       const std::string& password);
    // From the sign-in screen the app opens on to the tab bar: fills in and sends sign-in,
    // takes the "Success" alert's "OK" and waits for the tab bar.
    void signIn(const std::string& email, const std::string& password);
    // MainTabBar's tabs, in the bar's order.
    enum class Tab { home, friends, map, event, menu };
    // The frame of the tab bar on screen; fails the road when there is none.
    coregraphics::Rect tabBarFrame();
    // Taps the tab's item on the bar and waits for the tab's view.
    void openTab(Tab tab, const std::string& viewIdentifier);

  private:
    void endApp();

    testsupport::TemporaryDirectory scratch_;
    std::unique_ptr<BackendProcess> backend_;
    std::unique_ptr<testsupport::AppProcess> appProcess_;
    std::unique_ptr<automation::AutomationClient> client_;
    std::string authorityPem_;
    std::filesystem::path snapshots_;
    int steps_ = 0;
};

}  // namespace e2e
