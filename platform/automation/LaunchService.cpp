/*
 * Registers, once per process, a launch service that starts the automation server from the
 * environment; the static flag makes repeat calls do nothing.
 */
#include "automation/LaunchService.h"

#include "automation/AutomationServer.h"
#include "uikit/application/Application.h"

namespace automation {

void addToLaunch() {
    static const bool added = [] {
        uikit::Application::addLaunchService(
            [] { return std::shared_ptr<void>(AutomationServer::listenFromEnvironment()); });
        return true;
    }();
    (void)added;
}

}  // namespace automation
