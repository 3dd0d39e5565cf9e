#include "uikit/application/Application.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "dispatch/MainQueue.h"
#include "dispatch/RunLoop.h"
#include "foundation/net/NetworkEnvironment.h"
#include "foundation/net/URLSession.h"
#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/Console.h"
#include "uikit/application/SceneManifest.h"
#include "uikit/controllers/Window.h"

namespace uikit {

namespace {

std::shared_ptr<Application> sharedApplication;

Application::StoryboardLoader& storyboardLoader() {
    static Application::StoryboardLoader loader;
    return loader;
}

foundation::ObjectRef instantiate(const std::string& name, const char* role) {
    auto object = foundation::ClassRegistry::shared().instantiate(name);
    if (!object) {
        throw std::runtime_error(std::string("Unable to instantiate the ") + role + " class " +
                                 name);
    }
    return object;
}

// What an exception that ends the app leaves on stderr: one line, for a launcher's log.
void printTermination(const std::exception& error) {
    std::string reason = error.what();
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    std::fprintf(stderr, "Terminating app: %s\n", reason.c_str());
}

std::vector<Application::LaunchService>& launchServices() {
    static std::vector<Application::LaunchService> services;
    return services;
}

}  // namespace

std::shared_ptr<Application> Application::shared() {
    return sharedApplication;
}

std::shared_ptr<Application> Application::launch(const std::string& principalClassName,
                                                 const std::string& delegateClassName) {
    auto application = std::dynamic_pointer_cast<Application>(instantiate(
        principalClassName.empty() ? "UIApplication" : principalClassName, "application"));
    if (!application) {
        throw std::runtime_error("The principal class " + principalClassName +
                                 " is not an application");
    }
    sharedApplication = application;
    // Like the platform, the run loop lays out the key window before it waits for more work.
    static const bool layoutObserverAdded = [] {
        dispatch::RunLoop::addBeforeWaitingObserver([] {
            if (auto window = Window::keyWindow()) {
                window->layoutIfNeeded();
            }
        });
        return true;
    }();
    (void)layoutObserverAdded;
    application->delegate_ = instantiate(delegateClassName, "application delegate");
    if (auto* delegate = application->delegate()) {
        delegate->didFinishLaunching(*application);
    }
    application->connectScene(windowApplicationSessionRole);
    return application;
}

ApplicationDelegate* Application::delegate() const {
    return dynamic_cast<ApplicationDelegate*>(delegate_.get());
}

std::shared_ptr<WindowScene> Application::connectScene(const std::string& role) {
    auto session = SceneSession::create(role);
    std::shared_ptr<SceneConfiguration> asked;
    if (auto* appDelegate = delegate()) {
        asked = appDelegate->configurationForConnecting(*this, session);
    }
    // The manifest fills in the delegate class and storyboard of the configuration named.
    std::shared_ptr<SceneConfiguration> configuration =
        asked ? SceneManifest::main().configuration(asked->name(), asked->role()) : nullptr;
    if (asked && !configuration) {
        foundation::Console::print(
            "Info.plist contained no UIScene configuration dictionary "
            "(looking for configuration named \"" +
            asked->name() + "\")");
        configuration = asked;
    }
    session->setConfiguration(configuration);

    auto scene = WindowScene::create(session);
    scenes_.push_back(scene);
    if (!configuration || configuration->delegateClassName().empty()) {
        return scene;
    }
    scene->setDelegate(instantiate(configuration->delegateClassName(), "scene delegate"));
    WindowSceneDelegate* sceneDelegate = scene->delegate();

    std::shared_ptr<Window> window;
    if (!configuration->storyboardName().empty()) {
        const Application::StoryboardLoader& load = storyboardLoader();
        if (!load) {
            throw std::logic_error("No storyboard loader to load the storyboard " +
                                   configuration->storyboardName() +
                                   ": uikit::registerClasses() sets it.");
        }
        std::shared_ptr<ViewController> root = load(configuration->storyboardName());
        window = Window::create();
        window->setRootViewController(std::move(root));
        if (sceneDelegate != nullptr) {
            sceneDelegate->setWindow(window);
        }
    }
    if (sceneDelegate != nullptr) {
        sceneDelegate->willConnectToSession(*scene, session);
    }
    if (window) {
        window->makeKeyAndVisible();
    }
    scene->activate();
    return scene;
}

void Application::setStoryboardLoader(StoryboardLoader loader) {
    storyboardLoader() = std::move(loader);
}

void Application::addLaunchService(LaunchService service) {
    launchServices().push_back(std::move(service));
}

void Application::terminate() {
    for (const auto& scene : scenes_) {
        scene->disconnect();
    }
}

void Application::quit() {
    // An interrupt and a closed window may both ask; the scenes end once.
    static bool quitting = false;
    if (quitting) {
        return;
    }
    quitting = true;
    if (auto app = shared()) {
        app->terminate();
    }
    dispatch::RunLoop::stop();
}

int ApplicationMain(int, char**, const std::string& principalClassName,
                    const std::string& delegateClassName) {
    // The signals are taken by a thread of their own, so that the scenes end on the main
    // thread like every other lifecycle event. Threads started later inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // The device's network as the launcher shaped it; a launcher's mistake ends the launch
    // rather than leaving requests to go somewhere unintended.
    try {
        foundation::NetworkEnvironment::shared().applyLaunchEnvironment();
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }

    std::shared_ptr<Application> application;
    std::vector<std::shared_ptr<void>> services;
    try {
        application = Application::launch(principalClassName, delegateClassName);
        for (const auto& start : launchServices()) {
            services.push_back(start());
        }
    } catch (const std::exception& error) {
        printTermination(error);
        return 1;
    }

    // The signal thread sleeps in sigwait() until a signal comes; there is no timeout to
    // wait out, so an interrupt reaches the main queue at once. At exit the main thread ends
    // it with a signal of the same set sent to that thread alone.
    std::atomic<bool> exiting{false};
    std::thread signalWaiter([&exiting, signals] {
        bool endPosted = false;
        for (;;) {
            int number = 0;
            sigwait(&signals, &number);
            if (exiting) {
                return;
            }
            // A second Ctrl-C while the scenes end must not end them twice.
            if (!endPosted) {
                endPosted = true;
                dispatch::MainQueue::shared().async([] { Application::quit(); });
            }
        }
    });
    // Named so that a launcher (or a test) can tell when interrupts are being handled.
    pthread_setname_np(signalWaiter.native_handle(), "fenwo-signals");
    int status = 0;
    try {
        dispatch::RunLoop::run();
    } catch (const std::exception& error) {
        printTermination(error);
        status = 1;
    }
    exiting = true;
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    // Handlers still running on the session's queue may use any process-wide object (the
    // user defaults, the main queue); they finish now, before static destruction begins.
    foundation::URLSession::shared().invalidateAndCancel();
    return status;
}

foundation::ClassInfo Application::describeClass() {
    return foundation::ClassBuilder<Application>("UIApplication", "UIResponder").build();
}

}  // namespace uikit
