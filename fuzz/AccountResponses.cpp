// Any answer of the backend to any account screen, met as a person meets it: the screen of
// the storyboard, its form filled in, its button tapped, the answer scripted on a loopback
// HTTPS backend, then whatever alert follows. Byte 0 picks the screen, bytes 1 and 2 the
// HTTP status, the rest is the body.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "account/CreateNewPasswordVC.h"
#include "account/LoginVC.h"
#include "account/MenuVC.h"
#include "account/SendInstructionVC.h"
#include "account/SignupVC.h"
#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "platform/support/TestBackend.h"
#include "platform/support/ViewLookup.h"
#include "uikit/controls/Button.h"
#include "uikit/controls/TextField.h"

namespace {

using testsupport::AppEnvironment;

struct Screen {
    const char* sceneId;
    const char* path;
    const char* button;
    // Fills the form so that the request goes out.
    std::function<void(uikit::ViewController&)> fill;
};

void type(const std::weak_ptr<uikit::TextField>& outlet, const std::string& text) {
    if (auto field = outlet.lock()) {
        field->typeText(text);
    }
}

const Screen screens[] = {
    {"login", "/user/login", "login.signIn",
     [](uikit::ViewController& c) {
         auto& login = dynamic_cast<LoginVC&>(c);
         type(login.emailTextField, "ann@example.com");
         type(login.passwordTextField, "secret");
     }},
    {"signup", "/register", "signup.signUp",
     [](uikit::ViewController& c) {
         auto& signUp = dynamic_cast<SignupVC&>(c);
         type(signUp.userNameTextField, "ann");
         type(signUp.emailTextField, "ann@example.com");
         type(signUp.passwordTextField, "secret");
         type(signUp.confirmedPasswordTextField, "secret");
     }},
    {"forgotPassword", "/forgot-password", "forgot.send",
     [](uikit::ViewController& c) {
         type(dynamic_cast<SendInstructionVC&>(c).emailTextField, "ann@example.com");
     }},
    {"resetPassword", "/reset-password", "reset.reset",
     [](uikit::ViewController& c) {
         auto& reset = dynamic_cast<CreateNewPasswordVC&>(c);
         type(reset.emailTextField, "ann@example.com");
         type(reset.confirmPasswordTextField, "n3w pass");
         for (const auto& box : reset.otpTextFields) {
             box->typeText("1");
         }
     }},
    {"menu", "/api/v1/user/logout", "menu.signOut", [](uikit::ViewController&) {}},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static AppEnvironment environment;
    static testsupport::TestBackend backend;
    if (size < 3) {
        return 0;
    }
    const Screen& screen = screens[data[0] % std::size(screens)];
    const int status = 100 + ((data[1] << 8) | data[2]) % 500;
    backend.respond(screen.path,
                    testsupport::BackendResponse(
                        status, std::string(reinterpret_cast<const char*>(data) + 3, size - 3)));

    auto controller = AppEnvironment::instantiateScene(screen.sceneId);
    controller->view();
    screen.fill(*controller);
    const auto before = backend.requests().size();
    testsupport::findView<uikit::Button>(controller->view(), screen.button)->tap();
    // The answer either ends in an alert or in nothing visible; both are fine, so the wait
    // is for the alert or for the request's handler to have run.
    backend.waitForRequests(before + 1, std::chrono::seconds(5));
    dispatch::RunLoop::runUntil([&] { return testsupport::presentedAlert(*controller) != nullptr; },
                                std::chrono::milliseconds(500));
    controller->dismiss(false, nullptr);
    dispatch::RunLoop::runPending();
    return 0;
}
