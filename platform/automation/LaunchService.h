#pragma once

namespace automation {

// Adds the automation channel to the application's launch (uikit::ApplicationMain): when
// the launcher sets FENWO_AUTOMATION_SOCKET, the running app listens there (see
// AutomationServer); unset, nothing listens. Called with the platform's class lists; a
// second call adds nothing.
void addToLaunch();

}  // namespace automation
