/*
 * The reset screen styles its two fields and header, builds six code boxes inside otpView, and
 * acts as their delegate and their editing target. Each edit moves the focus on one box, and the
 * last box closes the keyboard. The reset button posts the e-mail, the password and the joined
 * code as JSON. The answer is checked on the URL session's queue. A message inside a JSON object
 * goes to the main queue: a 2xx status brings the sign-in offer, and any other status brings an
 * error alert. Every other outcome is only printed.
 */
#include "account/CreateNewPasswordVC.h"

#include "account/AccountAlerts.h"
#include "account/Backend.h"
#include "account/RedactedSecret.h"
#include "dispatch/MainQueue.h"
#include "foundation/json/JSONDictionary.h"
#include "foundation/json/JSONSerialization.h"
#include "foundation/net/HTTPURLResponse.h"
#include "foundation/net/URLSession.h"
#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/Console.h"
#include "foundation/text/String.h"
#include "quartzcore/Layer.h"
#include "shared_ui/Hairlines.h"
#include "shared_ui/TextFieldStyling.h"
#include "shared_ui/ViewStyling.h"

using foundation::Console;

namespace {

constexpr int otpLength = 6;
// Each box is 40 points square and starts 50 points after the one before it, so six boxes span 5 ×
// 50 + 40 = 290 points.
constexpr coregraphics::CGFloat boxSide = 40;
constexpr coregraphics::CGFloat boxPitch = 50;
// The width the row of boxes is laid out for; the row is centred on it, not on its own
// 290 points.
constexpr coregraphics::CGFloat rowWidth = 330;

// The field's text; none when the field holds none or the outlet leads nowhere.
std::optional<std::string> textOf(const std::weak_ptr<uikit::TextField>& outlet) {
    auto field = outlet.lock();
    return field ? field->text() : std::nullopt;
}

}  // namespace

uikit::StatusBarStyle CreateNewPasswordVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void CreateNewPasswordVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    const std::pair<std::weak_ptr<uikit::TextField>, const char*> fields[] = {
        {emailTextField, "Email"}, {confirmPasswordTextField, "New Confirm Password"}};
    for (const auto& [outlet, placeholder] : fields) {
        if (auto field = outlet.lock()) {
            setPlaceholderColor(*field, uikit::Color::gray());
            setRequiredPlaceholder(*field, placeholder);
        }
    }
    if (auto header = topView.lock()) {
        addTopAndBottomBorder(*header, uikit::Color::gray(), 0.18);
    }
    setUpOTPFields();
    if (auto container = otpView.lock()) {
        setBorderColor(*container, uikit::Color::clear());
    }
}

void CreateNewPasswordVC::setUpOTPFields() {
    auto container = otpView.lock();
    if (!container) {
        return;
    }
    // Read once: the boxes keep these frames whatever later layout does to the container.
    const coregraphics::Rect frame = container->frame();
    auto self = sharedAs<CreateNewPasswordVC>();
    for (int i = 0; i < otpLength; ++i) {
        // For a container 370 wide and 60 high, box i sits at x = 20 + 50i and y = 10, so the row
        // runs from 20 to 310, leaving 20 points on the left and 60 on the right.
        auto box = uikit::TextField::create(
            coregraphics::Rect((frame.width() - rowWidth) / 2 + boxPitch * i,
                               (frame.height() - boxSide) / 2, boxSide, boxSide));
        box->setDelegate(std::static_pointer_cast<uikit::TextFieldDelegate>(self));
        box->setKeyboardType(uikit::KeyboardType::numberPad);
        box->setTextAlignment(uikit::TextAlignment::center);
        setBorderWidth(*box, 1);
        setBorderColor(*box, uikit::Color::red());
        box->layer()->setCornerRadius(8);
        box->addTarget(self, "textFieldDidChange:", uikit::ControlEvents::editingChanged);
        // textFieldDidChange uses this tag to find the box's position later.
        box->setTag(i);
        box->setTextColor(uikit::Color::white());
        container->addSubview(box);
        otpTextFields.push_back(box);
    }
}

bool CreateNewPasswordVC::shouldChangeCharacters(uikit::TextField& field, foundation::Range range,
                                                 const std::string& replacement) {
    // The change is tried on a copy of the text. With "7" in a box, typing "8" would give "78",
    // which is two characters, so the edit is refused. Deleting the digit, or pasting one
    // character into an empty box, is allowed.
    const std::string current = field.text().value_or("");
    auto changed = foundation::String::replacingCharacters(current, range, replacement);
    return changed && foundation::String::characterCount(*changed) < 2;
}

void CreateNewPasswordVC::textFieldDidChange(const std::shared_ptr<uikit::TextField>& field) {
    if (!field) {
        return;
    }
    // This runs for every edit, deletions included, so clearing a box also moves the focus on.
    auto index = otpFieldIndex(*field);
    if (!index) {
        return;
    }
    // Index 2 moves the focus to the box at index 3. Index 5, the last box, ends entry and prints
    // the code redacted.
    if (*index + 1 < otpTextFields.size()) {
        otpTextFields[*index + 1]->becomeFirstResponder();
    } else {
        field->resignFirstResponder();
        Console::print("OTP entered: " + redactedSecret(enteredOTP()));
    }
}

std::optional<std::size_t> CreateNewPasswordVC::otpFieldIndex(const uikit::TextField& field) const {
    for (std::size_t i = 0; i < otpTextFields.size(); ++i) {
        if (otpTextFields[i]->tag() == field.tag()) {
            return i;
        }
    }
    return std::nullopt;
}

std::string CreateNewPasswordVC::enteredOTP() const {
    std::string code;
    for (const auto& box : otpTextFields) {
        // An empty box adds nothing: boxes holding 1, nothing and 3 give "13", not a three-place
        // code.
        code += box->text().value_or("");
    }
    return code;
}

void CreateNewPasswordVC::resetPasswordPressed(const foundation::ObjectRef&) {
    // Only a field that reports no text at all stops the request here. The code is not checked, so
    // a short or empty code is sent as typed.
    auto email = textOf(emailTextField);
    if (!email) {
        Console::print("Email is required");
        return;
    }
    auto password = textOf(confirmPasswordTextField);
    if (!password) {
        Console::print("Password is required");
        return;
    }
    sendResetPasswordRequest(*email, *password, enteredOTP());
}

void CreateNewPasswordVC::sendResetPasswordRequest(const std::string& email,
                                                   const std::string& password,
                                                   const std::string& otp) {
    // This request is built here rather than through makeBackendRequest. Its timeout is a fixed 60
    // seconds, so setBackendTimeoutInterval does not affect it, and its body is pretty-printed.
    auto url = foundation::URL::fromString(std::string(backendBaseURL) + "/reset-password");
    if (!url) {
        Console::print("Invalid URL");
        return;
    }
    foundation::URLRequest request(*url,
                                   foundation::URLRequest::CachePolicy::useProtocolCachePolicy, 60);
    request.httpMethod = "POST";
    request.addValue("application/json", "Content-Type");
    const foundation::JSONValue body = {{"email", email}, {"password", password}, {"otp", otp}};
    try {
        // If the body cannot be written, nothing is sent and the error only goes to the console.
        request.httpBody = foundation::JSONSerialization::data(
            body, foundation::JSONSerialization::WritingOptions::prettyPrinted);
    } catch (const foundation::Error& error) {
        Console::print("Error: " + error.localizedDescription());
        return;
    }
    // The capture keeps the screen alive until the answer is handled, even if the screen is closed
    // in the meantime.
    foundation::URLSession::shared()
        .dataTask(std::move(request),
                  [screen = sharedAs<CreateNewPasswordVC>()](
                      std::optional<foundation::Data> data,
                      std::shared_ptr<foundation::URLResponse> response,
                      std::optional<foundation::Error> error) mutable {
                      handleResetPasswordResponse(std::move(screen), data, response, error);
                  })
        ->resume();
}

void CreateNewPasswordVC::handleResetPasswordResponse(
    std::shared_ptr<CreateNewPasswordVC> screen, const std::optional<foundation::Data>& data,
    const std::shared_ptr<foundation::URLResponse>& response,
    const std::optional<foundation::Error>& error) {
    if (error) {
        Console::print("Error: " + error->localizedDescription());
        return;
    }
    if (!data) {
        Console::print("No data received");
        return;
    }
    foundation::JSONValue json;
    try {
        json = foundation::JSONSerialization::jsonObject(*data);
    } catch (const foundation::Error& parseError) {
        Console::print("Error: " + parseError.localizedDescription());
        return;
    }
    // Only a JSON object with a string "message" reaches the screen. An object without one ends
    // here without any output. JSON that is not an object is printed as raw text, but only when it
    // is valid UTF-8.
    if (auto object = foundation::JSONDictionary::from(json)) {
        if (auto message = object->string("message")) {
            auto http = std::dynamic_pointer_cast<foundation::HTTPURLResponse>(response);
            // A response that is not HTTP counts as not accepted. So does a 400 with {"message":
            // "Invalid OTP"}: both lead to the error alert.
            const bool accepted = http && http->statusCode() >= 200 && http->statusCode() < 300;
            // This handler runs on the session's queue, so the message is handed to the main queue
            // for presenting.
            dispatch::MainQueue::shared().async(
                [screen = std::move(screen), message = *message, accepted] {
                    screen->showResetMessage(message, accepted);
                });
        }
        return;
    }
    if (auto text = data->utf8String()) {
        Console::print("Response: " + *text);
    }
}

void CreateNewPasswordVC::showResetMessage(const std::string& message, bool accepted) {
    Console::print("Message: " + message);
    // A rejection (a wrong code, an unknown address) carries a message too; it must not
    // read as a changed password.
    if (accepted) {
        showResetSuccessAlert(message);
    } else {
        presentErrorAlert(*this, message);
    }
}

void CreateNewPasswordVC::showResetSuccessAlert(const std::string& message) {
    // When called from showResetMessage, this is already on the main queue, so it defers the alert
    // to a later turn of that queue.
    dispatch::MainQueue::shared().async([screen = sharedAs<CreateNewPasswordVC>(), message] {
        presentSignInAlert(screen, message);
    });
}

foundation::ClassInfo CreateNewPasswordVC::describeClass() {
    using S = CreateNewPasswordVC;
    return foundation::ClassBuilder<S>("CreateNewPasswordVC", "UIViewController")
        .withCoder([](foundation::Coder& c) { return makeWithCoder<S>(c); })
        .outlet("emailTextField", &S::emailTextField)
        .outlet("confirmPasswordTextField", &S::confirmPasswordTextField)
        .outlet("topView", &S::topView)
        .outlet("otpView", &S::otpView)
        .action("textFieldDidChange:", &S::textFieldDidChange)
        .action("resetPasswordPressed:", &S::resetPasswordPressed)
        .build();
}
