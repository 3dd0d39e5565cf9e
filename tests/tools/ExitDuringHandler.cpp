// Launches the app as its executable does, with one request whose completion handler is
// still running when the app leaves its run loop and main returns: the handler writes a
// user default a moment after the exit began. What a test needs to show that process-wide
// objects end only after the handlers that use them.
// Usage: ExitDuringHandler (the data directory comes from XDG_DATA_HOME, as for the app)
#include <chrono>
#include <thread>

#include "AppClasses.h"
#include "AppDelegate.h"
#include "dispatch/MainQueue.h"
#include "dispatch/RunLoop.h"
#include "foundation/net/URLSession.h"
#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/storage/UserDefaults.h"
#include "uikit/application/Application.h"

namespace {

class ExitDuringHandlerDelegate : public AppDelegate {
  public:
    bool didFinishLaunching(uikit::Application& application) override {
        // The session is made here, before anything has used the defaults, as when a
        // person signs up on a first launch.
        auto url = foundation::URL::fromString("http://127.0.0.1:9/");
        foundation::URLSession::shared()
            .dataTask(foundation::URLRequest(*url),
                      [](auto&&...) {
                          auto& defaults = foundation::UserDefaults::standard();
                          dispatch::MainQueue::shared().async([] { dispatch::RunLoop::stop(); });
                          std::this_thread::sleep_for(std::chrono::milliseconds(300));
                          defaults.setObject("stored during the exit", "token");
                      })
            ->resume();
        return AppDelegate::didFinishLaunching(application);
    }

    static foundation::ClassInfo describeClass() {
        return foundation::ClassBuilder<ExitDuringHandlerDelegate>("ExitDuringHandlerDelegate",
                                                                   "AppDelegate")
            .build();
    }
};

}  // namespace

int main(int argc, char** argv) {
    registerAppClasses();
    foundation::ClassRegistry::shared().registerClass(ExitDuringHandlerDelegate::describeClass());
    return uikit::ApplicationMain(argc, argv, "", "ExitDuringHandlerDelegate");
}
