#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "support/AppEnvironment.h"
#include "support/ViewLookup.h"
#include "uikit/View.h"
#include "uikit/ViewController.h"

// Helpers for the account screens' tests.
namespace accounttesting {

// The console lines the app wrote, without the storyboard's notices about classes this
// build does not have (such as a screen another part of the app provides).
inline std::vector<std::string> appLines(const foundation::Console::Capture& console) {
    std::vector<std::string> lines;
    for (const auto& line : console.lines()) {
        if (line.rfind("Unknown class ", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Runs the main loop until the screen (or what it presents) shows an alert.
inline bool runUntilAlert(const uikit::ViewController& screen) {
    return dispatch::RunLoop::runUntil(
        [&] { return testsupport::presentedAlert(screen) != nullptr; });
}

// Runs the main loop until the caller's reference is the only one left to the screen: every
// request handler and posted step that held it has run and let it go. Then runs whatever is
// still queued.
template <class Screen>
bool runUntilOnlyCallerHolds(const std::shared_ptr<Screen>& screen) {
    const bool released = dispatch::RunLoop::runUntil([&] { return screen.use_count() == 1; });
    dispatch::RunLoop::runPending();
    return released;
}

// The titles of the alert's actions, in order.
inline std::vector<std::string> actionTitles(const uikit::AlertController& alert) {
    std::vector<std::string> titles;
    for (const auto& action : alert.actions()) {
        titles.push_back(action->title());
    }
    return titles;
}

}  // namespace accounttesting
