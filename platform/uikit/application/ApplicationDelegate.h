#pragma once

#include <memory>
#include <set>

#include "uikit/application/SceneConfiguration.h"
#include "uikit/application/SceneSession.h"

namespace uikit {

class Application;

// What the application asks of its delegate. A delegate is an object of the app's
// registered delegate class that also implements this interface.
class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunching(Application& application) = 0;
    virtual std::shared_ptr<SceneConfiguration> configurationForConnecting(
        Application& application, const std::shared_ptr<SceneSession>& session) = 0;
    virtual void didDiscardSceneSessions(
        Application& application, const std::set<std::shared_ptr<SceneSession>>& sessions) = 0;
};

}  // namespace uikit
