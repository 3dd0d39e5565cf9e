/*
 * Tests the sign-up screen as a person reaches it, pushed from sign-in inside the Main
 * storyboard's navigation controller, against the test backend or a faulty network. The form's
 * placeholders, consent sentence and header hairlines are checked first, then the return key's
 * walk through the fields and the local checks, which stop at the first problem and send nothing.
 * A tap that passes them covers the screen with an overlay and posts five strings; the answer ends
 * in an alert, console lines and, for a 200 with a string token, a stored token. OK on success
 * presents a new sign-in screen, and back pops to the existing one.
 */
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "account/LoginVC.h"
#include "account/SignupVC.h"
#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "foundation/objects/Console.h"
#include "foundation/storage/UserDefaults.h"
#include "foundation/text/AttributedString.h"
#include "platform/support/TestBackend.h"
#include "platform/support/ViewLookup.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controls/Button.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using accounttest::expectAlert;
using accounttest::isCovered;
using accounttest::settle;
using foundation::AttributedString;
using foundation::JSONValue;
using foundation::UserDefaults;
using testsupport::AppEnvironment;
using testsupport::BackendResponse;
using testsupport::TestBackend;
using Lines = std::vector<std::string>;

// The sign-up screen as the person reaches it: pushed from the sign-in screen inside the
// storyboard's navigation controller.
struct SignUp {
    // Members initialize in declaration order, so navigation exists before pushed runs and the
    // console capture starts only after the screen is pushed.
    std::shared_ptr<uikit::NavigationController> navigation =
        std::dynamic_pointer_cast<uikit::NavigationController>(
            uikit::Storyboard::named("Main")->instantiateInitialViewController());
    std::shared_ptr<SignupVC> screen = pushed(*navigation);
    foundation::Console::Capture console;

    static std::shared_ptr<SignupVC> pushed(uikit::NavigationController& navigation) {
        auto login = navigation.topViewController();
        // Tapping the sign-in screen's sign-up button pushes the sign-up screen, which then sits
        // on top of the stack.
        testsupport::findView<uikit::Button>(login->view(), "login.signUp")->tap();
        auto screen = std::dynamic_pointer_cast<SignupVC>(navigation.topViewController());
        // Touches the view so it and its field outlets exist before any test uses them.
        screen->view();
        return screen;
    }

    std::shared_ptr<uikit::TextField> field(const char* identifier) const {
        return testsupport::findView<uikit::TextField>(screen->view(), identifier);
    }
    void type(const std::string& userName, const std::string& email, const std::string& password,
              const std::string& confirmation) const {
        screen->userNameTextField.lock()->typeText(userName);
        screen->emailTextField.lock()->typeText(email);
        screen->passwordTextField.lock()->typeText(password);
        screen->confirmedPasswordTextField.lock()->typeText(confirmation);
    }
    // Values that pass every check, with the password repeated as the confirmation.
    void fill() const { type("ann", "ann@example.com", "secret", "secret"); }
    void tap() const {
        ASSERT_TRUE(testsupport::findView<uikit::Button>(screen->view(), "signup.signUp")->tap());
    }
    // Whatever alert the screen presents, or null.
    std::shared_ptr<uikit::AlertController> alert() const {
        return testsupport::presentedAlert(*screen);
    }
    // Once the answer has been handled: its alert, or null when it shows none.
    std::shared_ptr<uikit::AlertController> waitForAnswer() const {
        // The overlay is removed when the answer is handled, so its going away marks that point; a
        // failed wait is recorded, and the alert is still returned.
        EXPECT_TRUE(dispatch::RunLoop::runUntil([this] { return !isCovered(*screen); }))
            << "the overlay stayed";
        settle();
        return alert();
    }
};

// The device token key that a successful sign-up answer may overwrite.
std::optional<std::string> storedToken() {
    return UserDefaults::standard().stringForKey("token");
}

// The attribute set for a single foreground color, used to spell out the expected placeholder and
// consent runs.
AttributedString::Attributes in(const uikit::Color& color) {
    return {{AttributedString::foregroundColorAttributeName, color.cgColor()}};
}

TEST(SignupVCTest, LoadsWithRequiredPlaceholdersTheConsentSentenceAndTheHeaderHairlines) {
    AppEnvironment environment;
    SignUp signUp;
    const auto& screen = signUp.screen;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);

    const std::pair<const char*, const char*> fields[] = {
        {"signup.username", "Username"},
        {"signup.email", "Email"},
        {"signup.password", "Password"},
        {"signup.confirmPassword", "Confirm Password"},
    };
    for (const auto& [identifier, placeholder] : fields) {
        SCOPED_TRACE(identifier);
        auto field = signUp.field(identifier);
        ASSERT_NE(field, nullptr);
        // Each placeholder is its label in light gray followed by " * " in red.
        AttributedString expected(placeholder, in(uikit::Color::lightGray()));
        expected.append(AttributedString(" * ", in(uikit::Color::red())));
        EXPECT_EQ(field->attributedPlaceholder(), expected);
        // The screen is every field's delegate, which the return-key walk relies on.
        EXPECT_EQ(field->delegate().get(), static_cast<uikit::TextFieldDelegate*>(screen.get()));
    }
    EXPECT_EQ(screen->userNameTextField.lock(), signUp.field("signup.username"));
    EXPECT_EQ(screen->emailTextField.lock(), signUp.field("signup.email"));
    EXPECT_EQ(screen->passwordTextField.lock(), signUp.field("signup.password"));
    EXPECT_EQ(screen->confirmedPasswordTextField.lock(), signUp.field("signup.confirmPassword"));
    EXPECT_TRUE(screen->passwordTextField.lock()->isSecureTextEntry());
    EXPECT_TRUE(screen->confirmedPasswordTextField.lock()->isSecureTextEntry());

    auto label = screen->privacyPolicyLabel.lock();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->attributedText().has_value());
    const AttributedString& consent = *label->attributedText();
    EXPECT_EQ(consent.string(),
              "By signing up, you accept and agree to Fenwo\xE2\x80\x99s Disclaimer, Terms of "
              "Use, Acceptable Use, and Privacy Policy.");
    // The runs cover all 108 characters: 46 + 1 + 40 + 2 + 18 + 1. The run at 47 of length 40 is
    // "Disclaimer, Terms of Use, Acceptable Use" in red, the run at 89 of length 18 is "and
    // Privacy Policy" in white, and the single space, the ", " and the final period carry no
    // attributes.
    EXPECT_EQ(consent.runs(), (std::vector<AttributedString::Run>{
                                  {{0, 46}, in(uikit::Color::white())},
                                  {{46, 1}, {}},
                                  {{47, 40}, in(uikit::Color::red())},
                                  {{87, 2}, {}},
                                  {{89, 18}, in(uikit::Color::white())},
                                  {{107, 1}, {}},
                              }));

    auto header = screen->topView.lock();
    ASSERT_NE(header, nullptr);
    // The header's own layers, beside those of its subviews.
    std::vector<quartzcore::LayerRef> hairlines;
    // A sublayer that belongs to none of the subviews was added by the screen itself.
    for (const auto& layer : header->layer()->sublayers()) {
        const auto& subviews = header->subviews();
        if (std::none_of(subviews.begin(), subviews.end(),
                         [&](const auto& subview) { return subview->layer() == layer; })) {
            hairlines.push_back(layer);
        }
    }
    ASSERT_EQ(hairlines.size(), 2u);
    // Both lines are 390 wide and 0.18 high; the second starts at 100 - 0.18 = 99.82, so it ends
    // at y = 100.
    EXPECT_EQ(hairlines[0]->frame(), coregraphics::Rect(0, 0, 390, 0.18));
    EXPECT_EQ(hairlines[1]->frame(), coregraphics::Rect(0, 100 - 0.18, 390, 0.18));
}

TEST(SignupVCTest, TheReturnKeyWalksDownTheFormAndNeverSignsUp) {
    AppEnvironment environment;
    // The backend records requests, so an empty list at the end shows return never signed up.
    TestBackend backend;
    SignUp signUp;
    signUp.fill();
    auto userName = signUp.screen->userNameTextField.lock();
    auto email = signUp.screen->emailTextField.lock();
    auto password = signUp.screen->passwordTextField.lock();
    auto confirmation = signUp.screen->confirmedPasswordTextField.lock();

    // Focus starts on the first field so the walk covers all four.
    ASSERT_TRUE(userName->becomeFirstResponder());
    // Return on each field moves focus to the next; on the last it resigns, leaving no first
    // responder.
    EXPECT_TRUE(userName->pressReturn());
    EXPECT_TRUE(email->isFirstResponder());
    EXPECT_TRUE(email->pressReturn());
    EXPECT_TRUE(password->isFirstResponder());
    EXPECT_TRUE(password->pressReturn());
    EXPECT_TRUE(confirmation->isFirstResponder());
    EXPECT_TRUE(confirmation->pressReturn());
    EXPECT_EQ(uikit::Responder::currentFirstResponder(), nullptr) << "the keyboard went away";

    // A field of another screen that names this one its delegate changes nothing.
    auto stranger = uikit::TextField::create();
    ASSERT_TRUE(email->becomeFirstResponder());
    // A field that is none of the screen's four still gets true, and focus stays where it was.
    EXPECT_TRUE(signUp.screen->shouldReturn(*stranger));
    EXPECT_TRUE(email->isFirstResponder());

    // Return on the last field does not submit: no overlay, no alert, no request.
    EXPECT_FALSE(isCovered(*signUp.screen));
    EXPECT_EQ(signUp.alert(), nullptr);
    EXPECT_TRUE(backend.requests().empty());
    email->resignFirstResponder();
}

TEST(SignupVCTest, TheFieldChecksStopAtTheFirstProblem) {
    struct Case {
        const char* name;
        const char* userName;
        const char* email;
        const char* password;
        const char* confirmation;
        // None when the checks pass.
        const char* message;
    };
    // Checks run in the order user name, e-mail, password, confirmation, then equality, and the
    // first failing one sets the message. Equality is exact for blanks and letter case and keeps a
    // compatibility form apart, but treats composed and decomposed forms of one text as equal;
    // blank-only fields pass and the address is not checked.
    const Case cases[] = {
        {"all empty", "", "", "", "", "Please enter a username."},
        {"no user name", "", "ann@example.com", "secret", "secret", "Please enter a username."},
        {"no e-mail", "ann", "", "secret", "secret", "Please enter an email."},
        {"no password", "ann", "ann@example.com", "", "secret", "Please enter a password."},
        {"no confirmation", "ann", "ann@example.com", "secret", "",
         "Please confirm your password."},
        {"a trailing blank", "ann", "ann@example.com", "secret", "secret ",
         "Password and confirmed password do not match."},
        {"one letter's case", "ann", "ann@example.com", "Secret", "secret",
         "Password and confirmed password do not match."},
        {"a compatibility form is another text", "ann", "ann@example.com", "\xEF\xAC\x81le", "file",
         "Password and confirmed password do not match."},
        {"equal", "ann", "ann@example.com", "secret", "secret", nullptr},
        {"blanks are text, and the address is not checked", "   ", "not an address", " ", " ",
         nullptr},
        {"composed and decomposed forms of one text", "ann", "ann@example.com", "caf\xC3\xA9",
         "cafe\xCC\x81", nullptr},
    };
    AppEnvironment environment;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignUp signUp;
        signUp.type(c.userName, c.email, c.password, c.confirmation);

        // validateSignupFields presents the error alert itself when it fails.
        EXPECT_EQ(signUp.screen->validateSignupFields(), c.message == nullptr);
        if (c.message) {
            expectAlert(signUp.alert(), "Error", c.message);
        } else {
            EXPECT_EQ(signUp.alert(), nullptr);
        }
        // The checks leave both password fields as typed, with no trimming.
        EXPECT_EQ(signUp.screen->passwordTextField.lock()->text(), c.password) << "kept as typed";
        EXPECT_EQ(signUp.screen->confirmedPasswordTextField.lock()->text(), c.confirmation);
    }
}

TEST(SignupVCTest, AFailedCheckSendsNothing) {
    AppEnvironment environment;
    TestBackend backend;
    backend.respond("/register", BackendResponse(200));
    SignUp signUp;
    signUp.type("ann", "ann@example.com", "secret", "Secret");
    // The check fails before any request, so the alert is present right after the tap.
    signUp.tap();
    expectAlert(signUp.alert(), "Error", "Password and confirmed password do not match.");
    EXPECT_FALSE(isCovered(*signUp.screen));

    // The next request the backend sees is the one after the mistake is put right.
    signUp.alert()->chooseAction("OK");
    // Only the confirmation is corrected; the other fields keep what was typed.
    signUp.screen->confirmedPasswordTextField.lock()->setText("secret");
    signUp.tap();
    expectAlert(signUp.waitForAnswer(), "Success", "User Successfully Registered");
    ASSERT_EQ(backend.requests().size(), 1u);
    // The one request carries the password as it was typed.
    EXPECT_EQ(backend.requests()[0].json()->at("password"), "secret");
}

TEST(SignupVCTest, SendsFiveStringsAsTypedWithAnEmptyDeviceId) {
    AppEnvironment environment;
    // A device token is stored, yet device_id goes out empty.
    UserDefaults::standard().setObject("device-7", "token");
    TestBackend backend;
    backend.respond("/register", BackendResponse(200));
    SignUp signUp;
    // A blank user name, a padded mixed-case address and a password with inner and trailing spaces
    // all pass the checks and reach the body unchanged.
    signUp.type("   ", " Ann@Example ", "p\xC3\xA4ss word ", "p\xC3\xA4ss word ");
    signUp.tap();
    EXPECT_TRUE(isCovered(*signUp.screen)) << "the overlay covers the screen at once";
    signUp.waitForAnswer();

    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/register");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    // Five keys, with name repeating the user name.
    EXPECT_EQ(requests[0].json(), (JSONValue{{"email", " Ann@Example "},
                                             {"username", "   "},
                                             {"password", "p\xC3\xA4ss word "},
                                             {"device_id", ""},
                                             {"name", "   "}}))
        << "the stored token is not sent, nor the confirmation";
}

TEST(SignupVCTest, EachAnswerEndsInItsAlertConsoleLinesAndToken) {
    struct Case {
        const char* name;
        BackendResponse response;
        // None when no alert shows.
        std::optional<std::pair<std::string, std::string>> alert;
        Lines console;
        // "earlier" is the value stored before the sign-up.
        const char* token;
    };
    // 5 * 1024 * 1024 = 5,242,880 characters, sent as a 422 message to show it reaches the alert
    // whole.
    const std::string longMessage(5 * 1024 * 1024, 'm');
    // Only status 200 is success, and the token is replaced only when the body is an object whose
    // token is a string. A 422 body is decoded as SignUpError: a string message is shown, while
    // any decoding error gives no alert and a console line naming that error. Every other status,
    // 201 included, shows the generic error and logs its code.
    const Case cases[] = {
        {"200 with a token", BackendResponse(200, R"({"token":"device-1","id":3})"),
         std::pair{"Success", "User Successfully Registered"}, Lines{"Success"}, "device-1"},
        {"200 with an empty body", BackendResponse(200),
         std::pair{"Success", "User Successfully Registered"}, Lines{"Success"}, "earlier"},
        {"200 with a numeric token", BackendResponse(200, R"({"token":12345})"),
         std::pair{"Success", "User Successfully Registered"}, Lines{"Success"}, "earlier"},
        {"200 that is not UTF-8", BackendResponse(200, "{\"token\":\"\xC3\x28\"}"),
         std::pair{"Success", "User Successfully Registered"}, Lines{"Success"}, "earlier"},
        {"200 with an array", BackendResponse(200, R"([{"token":"device-1"}])"),
         std::pair{"Success", "User Successfully Registered"}, Lines{"Success"}, "earlier"},
        {"422 with a message",
         BackendResponse(422, R"({"message":"The email has already been taken.","errors":{}})"),
         std::pair{"Error", "The email has already been taken."}, Lines{}, "earlier"},
        {"422 with an empty message", BackendResponse(422, R"({"message":""})"),
         std::pair{"Error", ""}, Lines{}, "earlier"},
        {"422 with a 5 MB message", BackendResponse(422, R"({"message":")" + longMessage + "\"}"),
         std::pair{"Error", longMessage}, Lines{}, "earlier"},
        {"422 with a numeric message", BackendResponse(422, R"({"message":5})"), std::nullopt,
         Lines{"Error decoding JSON response: typeMismatch(codingPath: [\"message\"], "
               "debugDescription: \"Expected to decode String but found a number instead.\")"},
         "earlier"},
        {"422 without a message", BackendResponse(422, R"({"error":"taken"})"), std::nullopt,
         Lines{"Error decoding JSON response: keyNotFound(codingPath: [], debugDescription: "
               "\"No value associated with key \\\"message\\\".\")"},
         "earlier"},
        {"422 that is not JSON", BackendResponse(422, "Unprocessable"), std::nullopt,
         Lines{"Error decoding JSON response: dataCorrupted(codingPath: [], debugDescription: "
               "\"The given data was not valid JSON.\")"},
         "earlier"},
        {"201 is not 200", BackendResponse(201, R"({"token":"device-1"})"),
         std::pair{"Error", "Unexpected response from the server"},
         Lines{"Unexpected response from the server. Status Code: 201"}, "earlier"},
        {"500", BackendResponse(500), std::pair{"Error", "Unexpected response from the server"},
         Lines{"Unexpected response from the server. Status Code: 500"}, "earlier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new environment, backend and screen, so no token or alert carries over.
        AppEnvironment environment;
        UserDefaults::standard().setObject("earlier", "token");
        TestBackend backend;
        backend.respond("/register", c.response);
        SignUp signUp;
        signUp.fill();
        signUp.tap();

        // waitForAnswer also fails the case if the overlay never goes away.
        auto alert = signUp.waitForAnswer();
        if (c.alert) {
            expectAlert(alert, c.alert->first, c.alert->second);
        } else {
            EXPECT_EQ(alert, nullptr);
        }
        EXPECT_EQ(signUp.console.lines(), c.console);
        EXPECT_EQ(storedToken(), c.token);
        EXPECT_EQ(signUp.screen->userNameTextField.lock()->text(), "ann");
        // Exactly one request per case: no answer leads to a retry.
        EXPECT_EQ(backend.requests().size(), 1u);
    }
}

TEST(SignupVCTest, TransportFaultsGiveAnErrorAlertWithAnEmptyMessage) {
    using accounttest::TransportFault;
    // Every fault in the list must end the same way, traced by its description.
    for (auto fault : accounttest::transportFaults) {
        SCOPED_TRACE(accounttest::describe(fault));
        AppEnvironment environment;
        UserDefaults::standard().setObject("earlier", "token");
        accounttest::FaultyNetwork network(fault, "/register");
        SignUp signUp;
        signUp.fill();
        signUp.tap();

        expectAlert(signUp.waitForAnswer(), "Error", "");
        // The console line is "Error " followed by the fault's description, while the alert
        // message stays empty.
        EXPECT_EQ(signUp.console.lines(), Lines{"Error " + accounttest::describe(fault)});
        EXPECT_EQ(storedToken(), "earlier");
        if (fault == TransportFault::certificateForAnotherHost) {
            // The TLS failure comes before the request is sent, so the host counts none.
            EXPECT_EQ(network.requestsReceived(), 0u) << "nothing reaches a host that fails TLS";
        }
    }
}

TEST(SignupVCTest, TheTokenIsStoredForTheNextLaunchEvenWhenTheScreenIsGone) {
    AppEnvironment environment;
    TestBackend backend;
    // The 200 ms delay leaves time to leave the screen before the answer arrives.
    backend.respond("/register", BackendResponse(200, R"({"token":"device-late"})")
                                     .withDelay(std::chrono::milliseconds(200)));
    std::weak_ptr<SignupVC> released;
    {
        SignUp signUp;
        signUp.fill();
        signUp.tap();
        // The request must be out before the screen goes, so an answer still comes back.
        ASSERT_TRUE(backend.waitForRequests(1));
        // Back to sign-in before the answer: nothing else holds the screen.
        testsupport::findView<uikit::Button>(signUp.screen->view(), "signup.back")->tap();
        EXPECT_EQ(signUp.navigation->viewControllers().size(), 1u);
        // Held weakly to watch the screen go at the end of the block.
        released = signUp.screen;
    }
    EXPECT_TRUE(released.expired());

    // A new capture, since the helper's own ended with the block; only lines from the late answer
    // are seen.
    foundation::Console::Capture console;
    EXPECT_TRUE(dispatch::RunLoop::runUntil([&] { return console.contains("Success"); }))
        << "the success line is written for a screen that is gone";
    settle();
    EXPECT_EQ(console.lines(), Lines{"Success"});
    // The late answer's token replaces the one stored before.
    EXPECT_EQ(storedToken(), "device-late");
    EXPECT_EQ(UserDefaults(environment.dataDirectory()).stringForKey("token"), "device-late")
        << "a new launch reads the token back";
}

TEST(SignupVCTest, OKOfTheSuccessAlertOpensSignInOverTheSignUpScreen) {
    AppEnvironment environment;
    TestBackend backend;
    backend.respond("/register", BackendResponse(200, R"({"token":"device-1"})"));
    SignUp signUp;
    signUp.fill();
    signUp.tap();
    auto alert = signUp.waitForAnswer();
    expectAlert(alert, "Success", "User Successfully Registered");

    // OK on success presents sign-in modally instead of popping the stack.
    ASSERT_TRUE(alert->chooseAction("OK"));
    auto login = std::dynamic_pointer_cast<LoginVC>(signUp.screen->presentedViewController());
    ASSERT_NE(login, nullptr);
    // Compared with the stack's root to show this is another LoginVC instance.
    EXPECT_NE(login, signUp.navigation->viewControllers().front()) << "a new sign-in screen";
    EXPECT_EQ(login->modalPresentationStyle(), uikit::ModalPresentationStyle::automatic)
        << "in the scene's own style, not forced full screen";
    EXPECT_EQ(signUp.navigation->topViewController(), signUp.screen) << "sign-up stays beneath";
    EXPECT_EQ(signUp.screen->userNameTextField.lock()->text(), "ann");
}

TEST(SignupVCTest, BackPopsToSignInAndDoesNothingOutsideANavigationController) {
    AppEnvironment environment;
    SignUp signUp;
    testsupport::findView<uikit::Button>(signUp.screen->view(), "signup.back")->tap();
    // Back pops sign-up, leaving only the root sign-in screen.
    EXPECT_EQ(signUp.navigation->viewControllers().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<LoginVC>(signUp.navigation->topViewController()), nullptr);

    // Instantiated on its own, not pushed, so it has no navigation controller.
    auto alone = std::dynamic_pointer_cast<SignupVC>(
        uikit::Storyboard::named("Main")->instantiateScene("signup"));
    ASSERT_NE(alone, nullptr);
    testsupport::findView<uikit::Button>(alone->view(), "signup.back")->tap();
    // With no stack to pop, back leaves the screen with no presenter and no parent.
    EXPECT_EQ(alone->presentingViewController(), nullptr);
    EXPECT_EQ(alone->parent(), nullptr);
}

}  // namespace
