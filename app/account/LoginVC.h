#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/json/JSONDictionary.h"
#include "foundation/net/HTTPURLResponse.h"
#include "foundation/net/URLResponse.h"
#include "foundation/objects/ClassInfo.h"
#include "foundation/objects/Error.h"
#include "foundation/text/Data.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/TextField.h"

// The sign-in screen: e-mail and password checked for presence, sent to "/user/login" with
// the device token stored at sign-up, and the outcome reported in alerts. A successful
// sign-in stores the access token and, from its alert's "OK", opens the main tab bar.
class LoginVC : public uikit::ViewController {
  public:
    std::weak_ptr<uikit::TextField> emailTextField;
    std::weak_ptr<uikit::TextField> passwordTextField;

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    // True when both fields hold text; otherwise one "Error" alert says which is missing.
    bool validateLoginFields();
    // Checks the fields, covers the screen with the loading overlay and sends the request.
    void performLogin();
    void loginButtonPressed(const foundation::ObjectRef& sender);
    // The move to the forgot-password screen is the storyboard's.
    void forgotPasswordButtonPressed(const foundation::ObjectRef& sender);

    static foundation::ClassInfo describeClass();

  private:
    // The request's completion handler, on the URL session's queue. The screen is held
    // weakly and only ever taken (and so released) on the main thread: every step here
    // posts to the main queue.
    static void handleLoginResponse(const std::weak_ptr<LoginVC>& screen,
                                    std::optional<foundation::Data> data,
                                    std::shared_ptr<foundation::URLResponse> response,
                                    std::optional<foundation::Error> error);
    // Runs the step on the main queue, if the screen is still there then.
    template <class Step>
    static void post(const std::weak_ptr<LoginVC>& screen, Step step);

    void showLoginNetworkError(const foundation::Error& error);
    void handleLoginResult(std::optional<bool> status, std::optional<std::string> accessToken,
                           const std::optional<foundation::JSONDictionary>& json);
    void completeLogin(const std::string& accessToken);
    void showLoginErrorAlert(const std::string& message);
    void showLoginUnexpectedStatus(const foundation::HTTPURLResponse& response);
    void openMainTabBar();
};
