#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/objects/Object.h"
#include "uikit/application/ApplicationDelegate.h"
#include "uikit/application/WindowScene.h"
#include "uikit/views/Responder.h"

namespace uikit {

class ViewController;

// The running application: its delegate and its connected scenes. There is one shared
// application per launch.
class Application : public Responder {
  public:
    // The application of the current launch; null before the first launch.
    static std::shared_ptr<Application> shared();

    // Makes the application (of the principal class, or the platform's own when the name is
    // empty) and its delegate (of the named class), finishes launching and connects the one
    // window scene, which builds its window from the storyboard the scene manifest names.
    // Throws std::runtime_error when a class is not registered.
    static std::shared_ptr<Application> launch(const std::string& principalClassName,
                                               const std::string& delegateClassName);

    // Makes the initial view controller of the bundle's storyboard of the given name, for the
    // window of a scene whose configuration names one. Storyboards sit above the application,
    // so registerClasses() sets it; connecting such a scene before then throws
    // std::logic_error.
    using StoryboardLoader =
        std::function<std::shared_ptr<ViewController>(const std::string& name)>;
    static void setStoryboardLoader(StoryboardLoader loader);

    // A service of the platform above the application (the automation channel, the desktop
    // window) that starts with each run of ApplicationMain, once the window shows; what it
    // returns lives until the run loop ends. One that throws ends the launch as a failed launch
    // does.
    using LaunchService = std::function<std::shared_ptr<void>()>;
    static void addLaunchService(LaunchService service);

    foundation::ObjectRef delegateObject() const { return delegate_; }
    // The delegate's application interface, or null when it has none.
    ApplicationDelegate* delegate() const;
    void setDelegate(foundation::ObjectRef delegate) { delegate_ = std::move(delegate); }

    const std::vector<std::shared_ptr<WindowScene>>& connectedScenes() const { return scenes_; }
    // Connects a new window scene in the given role.
    std::shared_ptr<WindowScene> connectScene(const std::string& role);
    // Sends every connected scene to the background and disconnects it, as when the app ends.
    void terminate();
    // Ends the app as an interrupt does: the shared application's scenes end (terminate),
    // then the main loop stops. Main thread; only the first call does anything.
    static void quit();

    static foundation::ClassInfo describeClass();

  private:
    foundation::ObjectRef delegate_;
    std::vector<std::shared_ptr<WindowScene>> scenes_;
};

// The application's entry: applies the launcher's network variables (see
// foundation::NetworkEnvironment), launches, then runs the main loop until the process is
// asked to stop (SIGINT or SIGTERM), which ends the scenes through the background and
// disconnect events. Returns the process's exit status: 2 when a network variable cannot be
// used; 1, with one line on stderr, when the launch or the main loop throws (a storyboard
// that cannot be loaded, a cell that cannot be dequeued). Before returning it waits for the
// URL session's running completion handlers.
int ApplicationMain(int argc, char** argv, const std::string& principalClassName,
                    const std::string& delegateClassName);

}  // namespace uikit
