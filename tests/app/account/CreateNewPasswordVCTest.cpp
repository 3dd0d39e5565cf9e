/*
 * Checks the reset screen's loaded state and its six-box code entry, loading the "resetPassword"
 * scene from storyboards in a test app environment. Tests cover the box geometry worked out at
 * load time, the per-box rule that allows at most one user-perceived character, and how focus
 * moves as boxes change. They also cover closing the keyboard and logging a redacted code length
 * when the sixth box is edited. Boxes are driven through typeText, which goes through the delegate
 * check and the editing-changed action, and through direct calls to those two handlers.
 */
#include <gtest/gtest.h>

#include "account/CreateNewPasswordVC.h"
#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "foundation/objects/Console.h"
#include "quartzcore/Layer.h"
#include "shared_ui/ViewStyling.h"

namespace {

using coregraphics::Rect;
using foundation::Console;
using foundation::Range;
using testsupport::AppEnvironment;

class CreateNewPasswordVCTest : public ::testing::Test {
  protected:
    // The reset scene with its code container framed as given before the view loads.
    static std::shared_ptr<CreateNewPasswordVC> loadWithContainer(const Rect& frame) {
        auto screen = std::dynamic_pointer_cast<CreateNewPasswordVC>(
            AppEnvironment::instantiateScene("resetPassword"));
        screen->otpView.lock()->setFrame(frame);
        // Calling view() forces the view to load.
        screen->view();
        return screen;
    }

    // Fills the boxes as the person types, one digit each.
    void typeCode(const std::string& digits) {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // Each digit goes into its own box by index, so `digits` must be no longer than six.
            screen->otpTextFields[i]->typeText(digits.substr(i, 1));
        }
    }

    // Declared before `screen` so the environment exists before the scene is loaded, since members
    // are built in declaration order.
    AppEnvironment environment;
    std::shared_ptr<CreateNewPasswordVC> screen =
        AppEnvironment::loadScene<CreateNewPasswordVC>("resetPassword");
};

TEST_F(CreateNewPasswordVCTest, LoadsRequiredPlaceholdersHairlinesAndAClearContainerBorder) {
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
    EXPECT_EQ(screen->emailTextField.lock()->placeholder(), "Email * ");
    EXPECT_EQ(screen->confirmPasswordTextField.lock()->placeholder(), "New Confirm Password * ");
    // The test name calls these two sublayers on the top view hairlines. Only their count is
    // checked.
    EXPECT_EQ(screen->topView.lock()->layer()->sublayers().size(), 2u);
    EXPECT_EQ(borderColor(*screen->otpView.lock()), uikit::Color::clear());
}

TEST_F(CreateNewPasswordVCTest, BuildsSixStyledBoxesInA330By60Container) {
    auto container = screen->otpView.lock();
    // The storyboard gives the container a size of 330 by 60, and the layout figures below come
    // from that size.
    ASSERT_EQ(container->frame().size, (coregraphics::Size{330, 60}));
    ASSERT_EQ(screen->otpTextFields.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto& box = screen->otpTextFields[i];
        // Box i sits at x = 50·i, so the gap between boxes is 10. The y of 10 centres a 40-high
        // box in the 60-high container.
        EXPECT_EQ(box->frame(), Rect(50.0 * i, 10, 40, 40));
        EXPECT_EQ(box->superview(), container);
        EXPECT_EQ(box->tag(), i);
        // The screen is each box's delegate, which is where the one-character check below runs.
        EXPECT_EQ(box->delegate().get(), static_cast<uikit::TextFieldDelegate*>(screen.get()));
        EXPECT_EQ(box->actionsForTarget(screen, uikit::ControlEvents::editingChanged),
                  std::vector<std::string>{"textFieldDidChange:"});
        EXPECT_EQ(box->keyboardType(), uikit::KeyboardType::numberPad);
        EXPECT_EQ(box->textAlignment(), uikit::TextAlignment::center);
        EXPECT_EQ(box->textColor(), uikit::Color::white());
        EXPECT_EQ(box->layer()->borderWidth(), 1);
        EXPECT_EQ(borderColor(*box), uikit::Color::red());
        EXPECT_EQ(box->layer()->cornerRadius(), 8);
    }
    // The last box is at x 250 with width 40, so it ends at 290 and leaves 330 − 290 = 40 on the
    // right against 0 on the left.
    EXPECT_EQ(container->frame().width() - screen->otpTextFields.back()->frame().maxX(), 40)
        << "the row sits left of the container's centre";
}

TEST_F(CreateNewPasswordVCTest, BoxesComeFromTheLoadTimeFrameOnly) {
    auto narrow = loadWithContainer(Rect(40, 230, 300, 50));
    // The offsets follow (width − 330) / 2 across and (height − 40) / 2 down. For a 300 by 50
    // container that gives −15 and 5.
    EXPECT_EQ(narrow->otpTextFields[0]->frame(), Rect(-15, 5, 40, 40))
        << "a container narrower than 330 starts the row left of its edge";
    // The last box is at −15 + 5·50 = 235.
    EXPECT_EQ(narrow->otpTextFields[5]->frame(), Rect(235, 5, 40, 40));

    // Re-framing and laying out after load leaves the boxes unchanged, and no extra boxes are
    // made.
    narrow->otpView.lock()->setFrame(Rect(0, 230, 428, 80));
    narrow->view()->layoutIfNeeded();
    EXPECT_EQ(narrow->otpTextFields[0]->frame(), Rect(-15, 5, 40, 40));
    EXPECT_EQ(narrow->otpTextFields.size(), 6u);
}

TEST_F(CreateNewPasswordVCTest, AFieldHoldsAtMostOneUserPerceivedCharacter) {
    struct Case {
        std::string text;
        Range range;
        std::string replacement;
        bool allowed;
    };
    // Ranges count UTF-16 units. A change is allowed only when its range lies inside the current
    // text and the result holds at most one user-perceived character. That is why a combining
    // accent or a flag passes even though each is several units.
    const std::vector<Case> cases = {
        {"", {0, 0}, "7", true},
        {"7", {1, 0}, "3", false},                   // a second digit into a filled box
        {"", {0, 0}, "123456", false},               // a pasted code, refused whole
        {"7", {0, 1}, "", true},                     // deleting
        {"7", {0, 1}, "3", true},                    // replacing the one digit
        {"", {1, 0}, "7", false},                    // a range outside the text
        {"7", {0, 2}, "", false},                    // a range reaching past the text
        {"", {0, 0}, "e\u0301", true},               // one character in two code units
        {"", {0, 0}, "\U0001F1EB\U0001F1F7", true},  // a flag: two scalars, four units
        {"\U0001F600", {1, 0}, "", false},           // a range splitting a surrogate pair
    };
    auto& box = *screen->otpTextFields[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " + " + c.replacement);
        // The text is set directly, so only the delegate check runs and no editing event fires.
        box.setText(c.text);
        EXPECT_EQ(screen->shouldChangeCharacters(box, c.range, c.replacement), c.allowed);
    }
}

TEST_F(CreateNewPasswordVCTest, TypingMovesTheFocusForwardAndRefusesASecondDigit) {
    typeCode("12");
    // Each accepted digit moves the focus to the next box, so after two digits the third box has
    // it.
    EXPECT_TRUE(screen->otpTextFields[2]->isFirstResponder());

    auto& second = *screen->otpTextFields[1];
    // A refused change leaves both the text and the focus as they were.
    EXPECT_FALSE(second.typeText(Range{1, 0}, "9"));
    EXPECT_EQ(second.text(), "2");
    EXPECT_TRUE(screen->otpTextFields[2]->isFirstResponder()) << "the focus stays";

    auto& third = *screen->otpTextFields[2];
    EXPECT_FALSE(third.typeText(Range{0, 0}, "345678"));
    EXPECT_EQ(third.text(), "");
}

TEST_F(CreateNewPasswordVCTest, DeletingADigitAlsoMovesTheFocusForward) {
    typeCode("123");
    auto& third = *screen->otpTextFields[2];
    ASSERT_TRUE(third.becomeFirstResponder());
    // Deleting also fires the editing-changed action, which moves the focus to the next box rather
    // than back.
    EXPECT_TRUE(third.typeText(Range{0, 1}, ""));
    EXPECT_EQ(third.text(), "");
    EXPECT_TRUE(screen->otpTextFields[3]->isFirstResponder());
}

TEST_F(CreateNewPasswordVCTest, TheSixthBoxClosesTheKeyboardAndPrintsTheCode) {
    Console::Capture console;
    typeCode("12345");
    EXPECT_TRUE(screen->otpTextFields[5]->isFirstResponder());
    EXPECT_TRUE(console.lines().empty());
    screen->otpTextFields[5]->typeText("6");
    // Filling the sixth box resigns its focus, so no responder is left and the keyboard closes.
    EXPECT_FALSE(screen->otpTextFields[5]->isFirstResponder());
    EXPECT_EQ(uikit::Responder::currentFirstResponder(), nullptr);
    EXPECT_EQ(screen->enteredOTP(), "123456");

    // Each sixth-box edit writes one line. After the delete the code is "12345", which is 5
    // characters. The programmatic clear of the second box adds no line. Typing 9 then gives
    // "1"+""+"345"+"9" = "13459", also 5.
    screen->otpTextFields[5]->typeText(Range{0, 1}, "");
    screen->otpTextFields[1]->setText("");
    screen->otpTextFields[5]->typeText("9");
    // The code is a secret: the line tells only how long it is.
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"OTP entered: <redacted, 6 characters>",
                                                         "OTP entered: <redacted, 5 characters>",
                                                         "OTP entered: <redacted, 5 characters>"}))
        << "an empty box adds nothing";
    EXPECT_EQ(screen->enteredOTP(), "13459");
}

TEST_F(CreateNewPasswordVCTest, TheChangedBoxIsFoundByItsTag) {
    auto stranger = uikit::TextField::create();
    stranger->setTag(3);
    // The handler finds the box by the field's tag, not by the field itself. Tag 3 moves the focus
    // to index 4.
    screen->textFieldDidChange(stranger);
    EXPECT_TRUE(screen->otpTextFields[4]->isFirstResponder());

    stranger->setTag(42);
    screen->textFieldDidChange(stranger);
    // No box has tag 42, so the handler moves nothing and the focus left by the previous call
    // stays.
    EXPECT_TRUE(screen->otpTextFields[4]->isFirstResponder()) << "no box has that tag";
}

}  // namespace
