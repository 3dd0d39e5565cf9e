#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/net/URLResponse.h"
#include "foundation/objects/ClassInfo.h"
#include "foundation/objects/Error.h"
#include "foundation/text/Data.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/TextField.h"
#include "uikit/controls/TextFieldDelegate.h"

// The password-reset screen: the e-mail address, the new password and the six-digit
// one-time code from the reset e-mail, typed into six one-character boxes, are sent to the
// backend. The backend's message is shown; an accepted reset offers the sign-in screen.
class CreateNewPasswordVC : public uikit::ViewController, public uikit::TextFieldDelegate {
  public:
    std::weak_ptr<uikit::TextField> emailTextField;
    std::weak_ptr<uikit::TextField> confirmPasswordTextField;
    std::weak_ptr<uikit::View> topView;
    std::weak_ptr<uikit::View> otpView;
    // The code boxes in order; the box at position i has tag i.
    std::vector<std::shared_ptr<uikit::TextField>> otpTextFields;

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;
    // Builds the six boxes in otpView, from the container's frame at this moment.
    void setUpOTPFields();

    // Every field delegating to this screen holds at most one character.
    bool shouldChangeCharacters(uikit::TextField& field, foundation::Range range,
                                const std::string& replacement) override;
    // Moves the focus on to the next box; the last box closes the keyboard.
    void textFieldDidChange(const std::shared_ptr<uikit::TextField>& field);
    // The boxes' texts in order.
    std::string enteredOTP() const;

    void resetPasswordPressed(const foundation::ObjectRef& sender);
    void sendResetPasswordRequest(const std::string& email, const std::string& password,
                                  const std::string& otp);
    void showResetSuccessAlert(const std::string& message);

    static foundation::ClassInfo describeClass();

  private:
    // Runs on the URL session's queue, holding the screen strongly.
    static void handleResetPasswordResponse(
        std::shared_ptr<CreateNewPasswordVC> screen, const std::optional<foundation::Data>& data,
        const std::shared_ptr<foundation::URLResponse>& response,
        const std::optional<foundation::Error>& error);
    // The main-queue step for an answer carrying a message; `accepted` when its status was
    // a success (2xx).
    void showResetMessage(const std::string& message, bool accepted);
    // The position of the first box with the field's tag.
    std::optional<std::size_t> otpFieldIndex(const uikit::TextField& field) const;
};
