#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/net/HTTPURLResponse.h"
#include "foundation/net/URLResponse.h"
#include "foundation/objects/ClassInfo.h"
#include "foundation/objects/Error.h"
#include "foundation/text/Data.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/TextField.h"
#include "uikit/controls/TextFieldDelegate.h"
#include "uikit/text/Label.h"
#include "uikit/views/View.h"

// The sign-up screen: user name, e-mail, password and its confirmation, checked and sent to
// "/register". A 200 answer may carry the device token, stored under "token" for later
// sign-ins; a 422 answer carries the server's reason (SignUpError). The success alert's
// "OK" opens the sign-in screen over this one.
class SignupVC : public uikit::ViewController, public uikit::TextFieldDelegate {
  public:
    std::weak_ptr<uikit::TextField> userNameTextField;
    std::weak_ptr<uikit::TextField> emailTextField;
    std::weak_ptr<uikit::TextField> passwordTextField;
    std::weak_ptr<uikit::TextField> confirmedPasswordTextField;
    std::weak_ptr<uikit::Label> privacyPolicyLabel;
    std::weak_ptr<uikit::View> topView;

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    // The return key moves the focus down the form and, in the last field, puts the
    // keyboard away; it never signs up.
    bool shouldReturn(uikit::TextField& field) override;
    // True when the four fields are filled and the two passwords are the same text;
    // otherwise one "Error" alert names the first problem.
    bool validateSignupFields();
    void signupPressed(const foundation::ObjectRef& sender);
    // Checks the fields, covers the screen with the loading overlay and sends the request.
    void performSignup();
    void SigninBackPressed(const foundation::ObjectRef& sender);

    static foundation::ClassInfo describeClass();

  private:
    using WeakScreen = std::weak_ptr<SignupVC>;

    // The request's completion handler, on the URL session's queue. It never looks at the
    // screen: a token in the answer is stored whether or not the screen is still there.
    // It posts exactly one step to the main queue.
    static void handleSignupResponse(const WeakScreen& screen, std::optional<foundation::Data> data,
                                     std::shared_ptr<foundation::URLResponse> response,
                                     std::optional<foundation::Error> error);

    // The main-queue steps. Each removes the overlay when the screen is still there; an
    // alert shows only on a screen that is still there, a console line is written in any
    // case. Paths without an alert post the overlay's removal alone.
    static void showSignupNetworkError(const WeakScreen& screen, const foundation::Error& error);
    static void showSignupSuccess(const WeakScreen& screen);
    static void showSignupErrorMessage(const WeakScreen& screen, const std::string& message);
    static void showSignupUnexpectedStatus(const WeakScreen& screen,
                                           const foundation::HTTPURLResponse& response);
    static void openLoginScreen(const WeakScreen& screen);

    // The screen if it is still there, with its overlay removed.
    static std::shared_ptr<SignupVC> uncovered(const WeakScreen& screen);
};
