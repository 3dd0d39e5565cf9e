/*
 * Tests the app from launch to exit. A fixture launches the application in this process with a
 * fresh temporary data directory and takes its first connected scene. Its tests drive that scene
 * through background and activation to check the sign-in screen, layout, the scene configuration,
 * and when the persistent store is made, reused and saved. The AppProcessTest cases instead run a
 * built executable in a child process, sending it signals or damaging its environment or bundle.
 * They then check its exit status, its output and the files it leaves.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "AppClasses.h"
#include "AppDelegate.h"
#include "MainTabBar.h"
#include "SceneDelegate.h"
#include "app/support/AppProcess.h"
#include "dispatch/RunLoop.h"
#include "foundation/objects/Console.h"
#include "foundation/storage/FileLocations.h"
#include "foundation/storage/UserDefaults.h"
#include "platform/support/TemporaryDirectory.h"
#include "uikit/application/Application.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controllers/Window.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using foundation::FileLocations;

// Each test gets its own data directory, set before launch so that anything the app stores lands
// there; TearDown clears the setting so later code does not keep pointing at this test's
// directory.
class AppLifecycleTest : public ::testing::Test {
  protected:
    // Order matters: classes are registered before launch, which is given the delegate class only
    // by its name, and the data directory is set before anything the launch does could reach
    // storage.
    void SetUp() override {
        registerAppClasses();
        FileLocations::setDataDirectory(data.path());
        application = uikit::Application::launch("", "AppDelegate");
        // front() assumes that launch connected at least one scene; the tests use only the first.
        scene = application->connectedScenes().front();
    }
    void TearDown() override { FileLocations::setDataDirectory({}); }

    // Null once the delegate is replaced by an object of another class, as one test does.
    std::shared_ptr<AppDelegate> appDelegate() const {
        return std::dynamic_pointer_cast<AppDelegate>(application->delegateObject());
    }
    // The store's file; whether it exists shows whether the store was made.
    std::filesystem::path storeFile() const { return data.path() / "FenwoIos.sqlite"; }

    testsupport::TemporaryDirectory data;
    std::shared_ptr<uikit::Application> application;
    std::shared_ptr<uikit::WindowScene> scene;
};

TEST_F(AppLifecycleTest, LaunchShowsTheSignInScreenInsideANavigationController) {
    auto sceneDelegate = std::dynamic_pointer_cast<SceneDelegate>(scene->delegateObject());
    ASSERT_NE(sceneDelegate, nullptr);
    auto window = sceneDelegate->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isKeyWindow());
    auto navigation =
        std::dynamic_pointer_cast<uikit::NavigationController>(window->rootViewController());
    ASSERT_NE(navigation, nullptr);
    // The sign-in screen is recognised by the accessibility identifier of its root view.
    EXPECT_EQ(navigation->topViewController()->view()->accessibilityIdentifier(), "login.view");
    EXPECT_EQ(scene->activationState(), uikit::WindowScene::ActivationState::foregroundActive);
}

// Constraints activated after launch take effect only when the run loop drains its pending work,
// which lays out the key window.
TEST_F(AppLifecycleTest, TheRunLoopLaysOutTheKeyWindow) {
    auto window = std::dynamic_pointer_cast<SceneDelegate>(scene->delegateObject())->window();
    auto root = window->rootViewController()->view();
    auto badge = uikit::View::create();
    // Otherwise the view's frame would also become constraints, competing with the ones below.
    badge->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(badge);
    uikit::LayoutConstraint::activate({
        badge->widthAnchor().constraintEqualToConstant(20),
        badge->heightAnchor().constraintEqualToConstant(10),
        badge->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -8),
        badge->topAnchor().constraintEqualTo(root->topAnchor(), 4),
    });
    dispatch::RunLoop::runPending();
    // The trailing edge sits 8 inside the root's and the width is 20, so x is root width − 8 − 20
    // = width − 28; y is the top offset 4 and the size is the constants 20 by 10.
    EXPECT_EQ(badge->frame(), coregraphics::Rect(root->bounds().width() - 28, 4, 20, 10));
}

TEST_F(AppLifecycleTest, TheSceneIsConnectedWithTheDefaultConfiguration) {
    auto configuration = scene->session()->configuration();
    EXPECT_EQ(configuration->name(), "Default Configuration");
    EXPECT_EQ(configuration->role(), uikit::windowApplicationSessionRole);
    EXPECT_EQ(configuration->delegateClassName(), "SceneDelegate");
    EXPECT_EQ(configuration->storyboardName(), "Main");

    // A session of any other role gets the same configuration name but keeps its own role.
    auto other = uikit::SceneSession::create("CustomRole");
    auto answered = appDelegate()->configurationForConnecting(*application, other);
    EXPECT_EQ(answered->name(), "Default Configuration");
    EXPECT_EQ(answered->role(), "CustomRole");
}

TEST_F(AppLifecycleTest, TheStoreIsMadeOnTheFirstEntryIntoTheBackgroundAndThenReused) {
    // Launch touches no stored value: nothing is written to the data directory.
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));

    // The first background entry makes the store and its file.
    scene->enterBackground();
    EXPECT_TRUE(std::filesystem::exists(storeFile()));
    auto container = appDelegate()->persistentContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "FenwoIos");
    // A freshly made view context holds no unsaved changes.
    EXPECT_FALSE(container->viewContext()->hasChanges());

    // A second round through active and background must hand back the same container object, not a
    // new one.
    scene->activate();
    scene->enterBackground();
    EXPECT_EQ(appDelegate()->persistentContainer(), container);
}

TEST_F(AppLifecycleTest, ChangesAreSavedOnlyWhenThereAreSome) {
    scene->enterBackground();
    auto context = appDelegate()->persistentContainer()->viewContext();
    // The file's write time witnesses saves: a background entry with nothing changed must leave it
    // untouched.
    auto written = std::filesystem::last_write_time(storeFile());

    scene->activate();
    scene->enterBackground();
    EXPECT_EQ(std::filesystem::last_write_time(storeFile()), written);

    // Once a change is recorded, the next background entry saves it, which clears hasChanges.
    context->recordChange("lastBackground", "now");
    scene->activate();
    scene->enterBackground();
    EXPECT_FALSE(context->hasChanges());
}

// No data directory can be made (a file stands where it would be): the store is reported
// as unloadable and the app goes on.
TEST_F(AppLifecycleTest, WithoutADataDirectoryTheStoreIsReportedAndTheAppGoesOn) {
    // A regular file where a directory would have to be makes creating any directory below it
    // fail.
    std::ofstream(data.path() / "file") << "in the way";
    // Set after launch, so only the store creation on background entry meets the failure.
    FileLocations::setDataDirectory(data.path() / "file" / "fenwo");
    foundation::Console::Capture capture;
    scene->enterBackground();
    // Exactly one line is printed; rfind at position 0 checks that it starts with the error
    // prefix.
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Unresolved error Error Domain=NSCocoaErrorDomain", 0), 0u)
        << lines[0];
    // The failed store leaves no container, and activating the scene afterwards still works.
    EXPECT_EQ(appDelegate()->persistentContainer(), nullptr);
    scene->activate();
    EXPECT_EQ(scene->activationState(), uikit::WindowScene::ActivationState::foregroundActive);
}

TEST_F(AppLifecycleTest, AnUnloadableStoreIsReportedAndTriedAgainLater) {
    std::filesystem::create_directory(storeFile());  // a store that cannot be opened
    {
        foundation::Console::Capture capture;
        scene->enterBackground();
        auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("Unresolved error Error Domain=NSCocoaErrorDomain", 0), 0u)
            << lines[0];
        EXPECT_NE(lines[0].find(", {"), std::string::npos);
    }
    EXPECT_EQ(appDelegate()->persistentContainer(), nullptr);

    // With the blocking directory gone, the next background entry tries again and makes the store,
    // so the earlier failure is not remembered.
    std::filesystem::remove(storeFile());
    scene->activate();
    scene->enterBackground();
    EXPECT_NE(appDelegate()->persistentContainer(), nullptr);
    EXPECT_TRUE(std::filesystem::is_regular_file(storeFile()));
}

// Background entry reaches the store through the application's delegate; with an object of another
// class there, nothing is written to the data directory.
TEST_F(AppLifecycleTest, ADelegateThatIsNotTheAppDelegateMakesBackgroundEntryDoNothing) {
    application->setDelegate(std::make_shared<foundation::Object>());
    scene->enterBackground();
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

TEST_F(AppLifecycleTest, TheMainTabBarOpensOnItsThirdTabWithLightStatusBar) {
    auto controller = uikit::Storyboard::named("Main")->instantiateViewController("MainTabBar");
    auto tabBar = std::dynamic_pointer_cast<MainTabBar>(controller);
    ASSERT_NE(tabBar, nullptr);
    // At least three tabs, so index 2 exists.
    EXPECT_GE(tabBar->viewControllers().size(), 3u);
    // The view is loaded before the selection is checked, so the controller has set its selection
    // up by then.
    tabBar->view();
    EXPECT_EQ(tabBar->selectedIndex(), 2u);
    EXPECT_EQ(tabBar->selectedViewController(), tabBar->viewControllers()[2]);
    EXPECT_EQ(tabBar->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
}

TEST_F(AppLifecycleTest, EveryNamedSceneOfMainIsThere) {
    auto storyboard = uikit::Storyboard::named("Main");
    for (const char* identifier :
         {"LoginVC", "MainTabBar", "SendEmailVC", "BottomSheetViewController"}) {
        // Loading each scene's view also catches a scene that instantiates but whose view fails to
        // build.
        EXPECT_NO_THROW(storyboard->instantiateViewController(identifier)->view()) << identifier;
    }
}

// The real executable, interrupted as a person would with Ctrl-C or stopped by the system,
// ends through the scene's background and disconnect events: the store exists afterwards and
// the exit status is 0 (the signal thread, woken at exit, has been joined).
TEST(AppProcessTest, AnInterruptOrTerminationEndsTheAppThroughTheBackgroundEvent) {
    // Each signal gets a fresh data directory and a fresh process.
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        testsupport::TemporaryDirectory data;
        testsupport::AppProcess app(data.path());
        // A signal sent before the handlers are installed would kill the process by its default
        // action instead of ending it through the scene.
        ASSERT_TRUE(app.waitUntilHandlingSignals());
        // The signal then wakes an app that sleeps until something happens.
        ASSERT_TRUE(app.waitUntilAsleep());
        app.signal(signal);
        const int status = app.waitForExit();
        // WIFEXITED rules out death by the signal itself; only then is the exit status checked for
        // 0.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The store's file under the data home shows the background event ran before the exit.
        EXPECT_TRUE(std::filesystem::exists(data.path() / "fenwo" / "FenwoIos.sqlite"));
    }
}

// Without a display the app runs without a window and says so, and how to see it, in one line.
TEST(AppProcessTest, WithoutADisplayTheAppRunsWithoutAWindowAndSaysSo) {
    testsupport::TemporaryDirectory data;
    const auto output = data.path() / "output.txt";
    // Screen::none starts the process as if no display were present, with its output written to
    // the file.
    testsupport::AppProcess app(data.path(), {}, testsupport::AppProcess::Screen::none, output);
    ASSERT_TRUE(app.waitUntilHandlingSignals());
    ASSERT_TRUE(app.waitUntilAsleep());
    app.signal(SIGINT);
    const int status = app.waitForExit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream file(output);
    const std::string printed((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    // The whole output must be exactly this one line.
    EXPECT_EQ(printed,
              "No window (no display: DISPLAY and WAYLAND_DISPLAY are not set): running without "
              "one. To see the app, run it on a desktop (scripts/run), or write a picture of every "
              "screen with scripts/snapshots DIR.\n");
}

// A launcher that names the backend wrongly learns so at once, before the app sends anything.
TEST(AppProcessTest, ANetworkVariableThatCannotBeUsedStopsTheLaunch) {
    testsupport::TemporaryDirectory data;
    const auto errors = data.path() / "stderr";
    auto executable = FileLocations::executableDirectory() / "fenwo";
    // The real executable is run by fork and exec so its exit code and stderr can be inspected;
    // the child sets its environment alone, leaving the test process untouched.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The app's data goes under the temporary directory rather than the user's data home.
        setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        // A host:port value, not the host:port:address:port form the error message asks for.
        setenv("FENWO_CONNECT_TO", "api.fenwo.example:443", 1);
        // Codes 126 and 127 mark a failed redirect or exec, apart from the app's own exit status
        // 2.
        if (freopen(errors.c_str(), "w", stderr) == nullptr) {
            _exit(126);
        }
        execl(executable.c_str(), "fenwo", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 2 for the rejected variable, where the damaged storyboard test expects 1.
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string message;
    // Only the first line of stderr is compared.
    std::getline(std::ifstream(errors), message);
    EXPECT_EQ(message,
              R"(FENWO_CONNECT_TO: "api.fenwo.example:443" is not host:port:address:port)");
}

// A completion handler still at work when the app exits finishes before the process-wide
// objects it uses end: the value it stores is kept, and the process exits cleanly.
TEST(AppProcessTest, AnExitWaitsForTheHandlerThatIsRunning) {
    testsupport::TemporaryDirectory data;
    // A separate executable whose completion handler is still running when it exits.
    auto executable = FileLocations::executableDirectory() / "ExitDuringHandler";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("XDG_DATA_HOME", data.path().c_str(), 1);
        if (freopen("/dev/null", "w", stdout) == nullptr) {
            _exit(126);
        }
        execl(executable.c_str(), "ExitDuringHandler", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Reading the defaults back from the app's directory under the data home shows that the
    // handler's write survived the exit.
    EXPECT_EQ(foundation::UserDefaults(data.path() / "fenwo").stringForKey("token"),
              "stored during the exit");
}

// The real executable in a copy of its bundle whose storyboard is damaged: the launch, or the
// first layout, fails with one line on stderr and a non-zero exit status, never a signal.
TEST(AppProcessTest, ADamagedStoryboardEndsTheAppWithOneLine) {
    const auto bundle = FileLocations::executableDirectory();
    std::string shipped;
    {
        // The shipped storyboard text, which each case damages in memory.
        std::ifstream file(bundle / "resources/storyboards/Main.storyboard");
        shipped.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Replaces the first occurrence of from with to, in text or in the shipped storyboard when
    // text is empty; a missing from fails the test and returns the text unchanged, so replacements
    // can be nested, as the third case does.
    const auto replaced = [&shipped](std::string from, std::string to, std::string text = {}) {
        if (text.empty()) {
            text = shipped;
        }
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* damage;
        std::string storyboard;
        std::string message;
    };
    // Three damages: half the file, which cannot be read; a reference that makes the initial scene
    // contain itself; and an initial scene moved to a table screen whose prototype cell is
    // renamed, so the table cannot obtain a cell.
    const Case cases[] = {
        {"XML cut short", shipped.substr(0, shipped.size() / 2), "cannot be read"},
        {"the first scene contains itself",
         replaced(R"(destination="login")", R"(destination="rootNavigation")"),
         "The scene 'rootNavigation' contains itself"},
        {"the first screen's table lacks its prototype cell",
         replaced(R"(initialScene="rootNavigation")", R"(initialScene="notifications")",
                  replaced(R"(reuseIdentifier="NotificationCell")", R"(reuseIdentifier="Other")")),
         "UITableView failed to obtain a cell"},
    };
    // Each case runs on its own copy of the bundle, so the installed resources stay intact.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        testsupport::TemporaryDirectory copy;
        std::error_code linkError;
        // A hard link avoids copying the executable; where linking fails, as it does across file
        // systems, the file is copied instead.
        std::filesystem::create_hard_link(bundle / "fenwo", copy.path() / "fenwo", linkError);
        if (linkError) {
            std::filesystem::copy_file(bundle / "fenwo", copy.path() / "fenwo");
        }
        // The whole resource tree is copied, and only the storyboard is then overwritten.
        std::filesystem::copy(bundle / "resources", copy.path() / "resources",
                              std::filesystem::copy_options::recursive);
        std::ofstream(copy.path() / "resources/storyboards/Main.storyboard", std::ios::trunc)
            << c.storyboard;
        const auto errors = copy.path() / "stderr";
        const auto executable = copy.path() / "fenwo";

        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The data home is the copy too, so the launch writes nothing outside it.
            setenv("XDG_DATA_HOME", copy.path().c_str(), 1);
            if (freopen("/dev/null", "w", stdout) == nullptr ||
                freopen(errors.c_str(), "w", stderr) == nullptr) {
                _exit(126);
            }
            execl(executable.c_str(), "fenwo", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A normal exit, never a signal, with status 1 and exactly one stderr line containing the
        // case's message.
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream lines(errors);
        std::vector<std::string> printed;
        for (std::string line; std::getline(lines, line);) {
            printed.push_back(line);
        }
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_NE(printed[0].find(c.message), std::string::npos) << printed[0];
    }
}

}  // namespace
