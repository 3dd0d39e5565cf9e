#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/net/HTTPURLResponse.h"
#include "foundation/objects/ClassInfo.h"
#include "foundation/objects/Error.h"
#include "foundation/text/Data.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/TextField.h"

// The forgot-password screen: asks the backend to e-mail reset instructions to the address
// typed in, and on success opens the check-your-e-mail screen.
class SendInstructionVC : public uikit::ViewController {
  public:
    std::weak_ptr<uikit::TextField> emailTextField;
    std::weak_ptr<uikit::View> topView;

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;
    void sendInstructionButtonPressed(const foundation::ObjectRef& sender);

    static foundation::ClassInfo describeClass();

  private:
    // Runs on the URL session's queue. The screen is held weakly meanwhile, so a screen that
    // went away ignores its answer.
    static void handleForgotPasswordResponse(
        const std::weak_ptr<SendInstructionVC>& weakScreen,
        const std::shared_ptr<foundation::URLResponse>& response,
        const std::optional<foundation::Error>& error);

    // The steps posted to the main queue, one per outcome.
    void showForgotRequestFailure(const foundation::Error& error);
    void showInstructionsSentAlert();
    void showForgotErrorAlert(const std::string& message);
    void showForgotUnexpectedStatus(const foundation::HTTPURLResponse& response);

    void openSendEmailScreen();
};
