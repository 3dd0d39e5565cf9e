// The real executable in a real desktop window (an Xvfb under ctest): what the window shows,
// a click and typing from the X server's own input, and closing the window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/support/AppEnvironment.h"
#include "app/support/AppProcess.h"
#include "platform/support/PixelProbes.h"
#include "platform/support/TemporaryDirectory.h"
#include "platform/support/ViewLookup.h"
#include "uikit/application/Application.h"
#include "uikit/application/StatusBar.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/TextField.h"
#include "uikit/views/Image.h"
#include "window/support/TestDisplay.h"

namespace {

using coregraphics::Bitmap;
using coregraphics::Rect;
using testsupport::AppProcess;

constexpr auto patience = std::chrono::seconds(20);

class WindowEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The screen the app shows at launch, made here as the app makes it.
        uikit::Application::launch("", "AppDelegate");
        window = uikit::Window::keyWindow();
        ASSERT_NE(window, nullptr);
        window->layoutIfNeeded();
        email = testsupport::findView<uikit::TextField>(window, "login.email");
        ASSERT_NE(email, nullptr);
        emailArea =
            Rect(email->convertPointToView(email->bounds().origin, nullptr), email->bounds().size);
    }

    // What the app's window shows now: it writes its picture when sent SIGUSR1.
    std::shared_ptr<uikit::Image> pictureOfWindow(const AppProcess& app) const {
        std::filesystem::remove(picturePath);
        app.signal(SIGUSR1);
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        while (!std::filesystem::exists(picturePath)) {
            if (std::chrono::steady_clock::now() > giveUp) {
                return nullptr;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return uikit::Image::fromFile(picturePath);
    }

    // Asks for pictures of the window until one shows what is looked for.
    bool waitForPicture(const AppProcess& app,
                        const std::function<bool(const Bitmap&)>& showsIt) const {
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < giveUp) {
            auto picture = pictureOfWindow(app);
            if (picture && showsIt(picture->bitmap())) {
                return true;
            }
        }
        return false;
    }

    testsupport::AppEnvironment environment;
    testsupport::TemporaryDirectory files;
    std::filesystem::path picturePath = files.path() / "window.png";
    std::shared_ptr<uikit::Window> window;
    std::shared_ptr<uikit::TextField> email;
    Rect emailArea;
};

TEST_F(WindowEndToEndTest, AClickAndTypingFillTheEmailFieldAndClosingTheWindowEndsTheApp) {
    testsupport::TestDisplay display;
    AppProcess app(files.path() / "data", {{"FENWO_WINDOW_PICTURE", picturePath.string()}},
                   AppProcess::Screen::display);
    const auto shown = display.waitForWindow("Fenwo", app.pid(), patience);
    ASSERT_TRUE(shown) << "the app opened no window";
    ASSERT_TRUE(app.waitUntilAsleep());

    // The window shows the screen as it is drawn in process, pixel for pixel below the
    // status bar (whose clock may differ), at the display's scale of 2.
    const Bitmap launched = uikit::snapshotView(*window);
    auto picture = pictureOfWindow(app);
    ASSERT_NE(picture, nullptr) << "the app wrote no picture of its window";
    ASSERT_EQ(picture->bitmap().pixelWidth(), launched.pixelWidth());
    ASSERT_EQ(picture->bitmap().pixelHeight(), launched.pixelHeight());
    const Rect belowStatusBar(0, uikit::StatusBar::height, window->bounds().width(),
                              window->bounds().height() - uikit::StatusBar::height);
    EXPECT_LE(testsupport::largestDifference(launched, picture->bitmap(), belowStatusBar),
              2.0 / 255);

    // A click in the field and keys typed on the display's keyboard.
    const std::string typed = "ada@example.com";
    display.focus(*shown);
    display.click(*shown, static_cast<int>(emailArea.midX() * 2),
                  static_cast<int>(emailArea.midY() * 2));
    // A person types once the field shows its caret.
    ASSERT_TRUE(waitForPicture(app, [&](const Bitmap& shown) {
        return testsupport::largestDifference(launched, shown, emailArea) > 0.5;
    })) << "the field does not show that it is being edited";
    display.type(typed);

    // The same field here, edited and holding the same text, is what the window must come
    // to show.
    ASSERT_TRUE(email->becomeFirstResponder());
    email->typeText(typed);
    const Bitmap expected = uikit::snapshotView(*window);
    ASSERT_GT(testsupport::largestDifference(launched, expected, emailArea), 0.5)
        << "the text shows";
    EXPECT_TRUE(waitForPicture(app, [&](const Bitmap& shown) {
        return testsupport::largestDifference(expected, shown, emailArea) <= 2.0 / 255;
    })) << "the window does not show the typed text in the field";

    // Closing the window ends the app as an interrupt does: through the background event,
    // which makes the store, with status 0.
    display.close(*shown);
    const int status = app.waitForExit();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(files.path() / "data" / "fenwo" / "FenwoIos.sqlite"));
}

}  // namespace
