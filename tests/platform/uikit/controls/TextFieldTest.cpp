/*
 * Tests TextField's text and placeholder, typing through its delegate, first-responder rules,
 * return handling, overlay views, intrinsic size, and storyboard loading. RecordingDelegate
 * answers each delegate question from a flag and logs what it was asked. countEvents counts
 * control events by mask, so a test can check both sides of an edit. The first responder is shared
 * by all fields, so the fixture's TearDown resigns whatever holds it after every test. Typing
 * ranges count UTF-16 units, and the delegate is asked even about a range that is then refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/Console.h"
#include "platform/support/TemporaryDirectory.h"
#include "uikit/RegisterClasses.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/TextField.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using coregraphics::Rect;
using foundation::AttributedString;
using foundation::Range;
using uikit::ControlEvents;
using uikit::TextField;
using uikit::TextFieldViewMode;

// Records what the field asks and tells, answering as configured.
class RecordingDelegate : public uikit::TextFieldDelegate {
  public:
    // Answers for shouldChangeCharacters, shouldReturn and shouldEndEditing; each allows by
    // default.
    bool allowChange = true;
    bool allowReturn = true;
    bool allowEnd = true;
    // Order of the begin, end and return callbacks; shouldEndEditing answers without a log entry.
    std::vector<std::string> calls;
    // Each range the field proposed, in UTF-16 units.
    std::vector<Range> ranges;

    void didBeginEditing(TextField&) override { calls.push_back("didBegin"); }
    bool shouldEndEditing(TextField&) override { return allowEnd; }
    void didEndEditing(TextField&) override { calls.push_back("didEnd"); }
    bool shouldChangeCharacters(TextField&, Range range, const std::string&) override {
        ranges.push_back(range);
        return allowChange;
    }
    bool shouldReturn(TextField&) override {
        calls.push_back("shouldReturn");
        return allowReturn;
    }
};

// Counts the events a field sends, by event.
std::shared_ptr<std::map<std::uint64_t, int>> countEvents(TextField& field) {
    // Shared so every action keeps the map alive while the caller reads it; operator[] on an
    // unsent event yields 0.
    auto counts = std::make_shared<std::map<std::uint64_t, int>>();
    for (std::uint64_t event : {ControlEvents::editingDidBegin, ControlEvents::editingChanged,
                                ControlEvents::editingDidEnd, ControlEvents::editingDidEndOnExit,
                                ControlEvents::primaryActionTriggered}) {
        field.addAction([counts, event](uikit::Control&) { ++(*counts)[event]; }, event);
    }
    return counts;
}

class TextFieldTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // The first responder is global, so leaving a field in that role would carry editing into
        // the next test.
        if (auto responder = uikit::Responder::currentFirstResponder()) {
            responder->resignFirstResponder();
        }
    }
};

TEST_F(TextFieldTest, TextIsNeverAbsentAndThePlaceholderIsKeptAttributed) {
    auto field = TextField::create();
    EXPECT_EQ(field->text(), "");
    field->setText("typed");
    field->setText(std::nullopt);
    // Setting nullopt stores an empty string rather than absent text.
    EXPECT_EQ(field->text(), "") << "an emptied field reads as an empty string";

    EXPECT_FALSE(field->placeholder().has_value());
    field->setPlaceholder("Email");
    // A plain placeholder reads back as an attributed string with no attributes.
    EXPECT_EQ(field->attributedPlaceholder(), AttributedString("Email"));
    AttributedString gray("Search", {{AttributedString::foregroundColorAttributeName,
                                      uikit::Color::gray().cgColor()}});
    field->setAttributedPlaceholder(gray);
    // Setting the attributed form also updates the plain one.
    EXPECT_EQ(field->placeholder(), "Search");
    field->setPlaceholder(std::nullopt);
    EXPECT_FALSE(field->attributedPlaceholder().has_value());
}

TEST_F(TextFieldTest, TypingReplacesAUtf16RangeWhenTheDelegateAllowsIt) {
    struct Case {
        const char* name;
        std::string text;
        Range range;
        std::string replacement;
        bool allow;
        std::string expected;  // the text afterwards
    };
    // The emoji is one character of two UTF-16 units, so {2, 0} is its end, while {1, 0} would
    // split it and is refused. A start past the end, or a length reaching past it, leaves the text
    // unchanged. So does a refused change, yet the delegate still saw the range.
    const Case cases[] = {
        {"typed at the end", "12", {2, 0}, "3", true, "123"},
        {"replaced in the middle", "abc", {1, 1}, "XY", true, "aXYc"},
        {"deleted", "7", {0, 1}, "", true, ""},
        {"after an emoji (two units)", "\xF0\x9F\x98\x80", {2, 0}, "!", true, "\xF0\x9F\x98\x80!"},
        {"refused by the delegate", "5", {1, 0}, "6", false, "5"},
        {"outside the text", "ab", {3, 0}, "c", true, "ab"},
        {"longer than the text", "ab", {1, 5}, "c", true, "ab"},
        {"cutting an emoji in two", "\xF0\x9F\x98\x80", {1, 0}, "x", true, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        auto field = TextField::create();
        auto delegate = std::make_shared<RecordingDelegate>();
        delegate->allowChange = c.allow;
        field->setDelegate(delegate);
        field->setText(c.text);
        // Counting starts after setText, so only the typing is counted.
        auto events = countEvents(*field);

        const bool changed = field->typeText(c.range, c.replacement);
        EXPECT_EQ(field->text(), c.expected) << c.name;
        // typeText returns true only when the text actually changed.
        EXPECT_EQ(changed, c.expected != c.text) << c.name;
        // editingChanged is sent once per change and never for a refused one.
        EXPECT_EQ((*events)[ControlEvents::editingChanged], changed ? 1 : 0) << c.name;
        ASSERT_EQ(delegate->ranges.size(), 1u) << c.name << ": the delegate is always asked";
        EXPECT_EQ(delegate->ranges[0], c.range) << c.name;
    }
}

TEST_F(TextFieldTest, TypingAtTheEndAndADisabledField) {
    auto field = TextField::create();
    field->setText("\xF0\x9F\x98\x80");
    auto delegate = std::make_shared<RecordingDelegate>();
    field->setDelegate(delegate);
    // Without a range the text goes at the end, given in UTF-16 units.
    EXPECT_TRUE(field->typeText("a"));
    EXPECT_EQ(delegate->ranges.back(), (Range{2, 0})) << "positions count UTF-16 units";

    field->setEnabled(false);
    // A disabled field refuses typing and keeps its text.
    EXPECT_FALSE(field->typeText("b"));
    EXPECT_EQ(field->text(),
              "\xF0\x9F\x98\x80"
              "a");
}

TEST_F(TextFieldTest, OneFirstResponderAtATime) {
    auto first = TextField::create();
    auto second = TextField::create();
    auto delegate = std::make_shared<RecordingDelegate>();
    first->setDelegate(delegate);
    auto firstEvents = countEvents(*first);

    EXPECT_TRUE(first->becomeFirstResponder());
    EXPECT_TRUE(first->isEditing());
    // The second field becoming first responder ends the first's editing, so its delegate sees
    // didBegin then didEnd, and each event counts one.
    EXPECT_TRUE(second->becomeFirstResponder());
    EXPECT_FALSE(first->isFirstResponder());
    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"didBegin", "didEnd"}));
    EXPECT_EQ((*firstEvents)[ControlEvents::editingDidBegin], 1);
    EXPECT_EQ((*firstEvents)[ControlEvents::editingDidEnd], 1);

    EXPECT_TRUE(first->becomeFirstResponder());
    delegate->allowEnd = false;
    // The delegate's refusal to end editing blocks the handover, so the first field keeps its
    // place.
    EXPECT_FALSE(second->becomeFirstResponder()) << "the editing field refused to end";
    EXPECT_TRUE(first->isFirstResponder());
    delegate->allowEnd = true;

    second->setEnabled(false);
    // A disabled field cannot become first responder.
    EXPECT_FALSE(second->becomeFirstResponder());
    EXPECT_TRUE(first->resignFirstResponder());
    EXPECT_EQ(uikit::Responder::currentFirstResponder(), nullptr);
    // Only views that can edit become first responder; a plain View returns false.
    EXPECT_FALSE(uikit::View::create()->becomeFirstResponder()) << "plain views cannot";
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateAndEndsOnExitWhenSomeoneListens) {
    auto field = TextField::create();
    auto delegate = std::make_shared<RecordingDelegate>();
    field->setDelegate(delegate);
    auto events = countEvents(*field);
    ASSERT_TRUE(field->becomeFirstResponder());

    delegate->allowReturn = false;
    // A refused return sends no events and editing continues.
    EXPECT_FALSE(field->pressReturn());
    EXPECT_EQ((*events)[ControlEvents::editingDidEndOnExit], 0);
    EXPECT_TRUE(field->isFirstResponder());

    delegate->allowReturn = true;
    EXPECT_TRUE(field->pressReturn());
    // countEvents registered an editingDidEndOnExit action, and that listener makes the field
    // resign after the event is sent.
    EXPECT_EQ((*events)[ControlEvents::primaryActionTriggered], 1);
    EXPECT_EQ((*events)[ControlEvents::editingDidEndOnExit], 1);
    EXPECT_FALSE(field->isFirstResponder()) << "an action for ending on exit closes the keyboard";

    auto quiet = TextField::create();
    ASSERT_TRUE(quiet->becomeFirstResponder());
    // With no listeners the return still succeeds, but the field stays first responder.
    EXPECT_TRUE(quiet->pressReturn());
    EXPECT_TRUE(quiet->isFirstResponder()) << "nobody listens for the exit: editing goes on";
}

TEST_F(TextFieldTest, TheDelegateIsHeldWeakly) {
    auto field = TextField::create();
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        delegate->allowChange = false;
        field->setDelegate(delegate);
        // The delegate refuses, so nothing is typed while it lives.
        EXPECT_FALSE(field->typeText("x"));
    }
    // Once the last shared_ptr leaves scope, the weakly held delegate reads null.
    EXPECT_EQ(field->delegate(), nullptr);
    EXPECT_TRUE(field->typeText("x")) << "without a delegate every change is allowed";
}

TEST_F(TextFieldTest, OverlayViewsShowByModeAtTheirEdges) {
    auto field = TextField::create(Rect(10, 0, 315, 44));
    // Layout replaces the icon's own origin.
    auto icon = uikit::View::create(Rect(285, 0, 20, 20));
    field->setRightView(icon);
    // The initial mode is never, so setting a view does not add it.
    EXPECT_EQ(icon->superview(), nullptr) << "the mode starts at never";
    field->setRightViewMode(TextFieldViewMode::always);
    EXPECT_EQ(icon->superview(), field);
    field->layoutIfNeeded();
    // The field is 315 by 44: the right view's x is 315 - 20 = 295 and its y is (44 - 20) / 2 =
    // 12, in field coordinates.
    EXPECT_EQ(icon->frame(), Rect(295, 12, 20, 20));

    auto marker = uikit::View::create(Rect(0, 0, 8, 10));
    field->setLeftView(marker);
    // whileEditing adds the view only while the field is first responder.
    field->setLeftViewMode(TextFieldViewMode::whileEditing);
    EXPECT_EQ(marker->superview(), nullptr);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(marker->superview(), field);
    field->layoutIfNeeded();
    // The left view sits at x 0, with y (44 - 10) / 2 = 17.
    EXPECT_EQ(marker->frame(), Rect(0, 17, 8, 10));
    field->resignFirstResponder();
    // Resigning takes the whileEditing view back out.
    EXPECT_EQ(marker->superview(), nullptr);

    field->setRightView(nullptr);
    // setRightView(nullptr) removes the old view from the field even though the mode is still
    // always.
    EXPECT_EQ(icon->superview(), nullptr) << "a replaced right view leaves the field";
}

TEST_F(TextFieldTest, IntrinsicSizeFollowsTheTextOrPlaceholderAndBorder) {
    auto field = TextField::create();
    const uikit::Font font = uikit::Font::systemFont(20);
    field->setFont(font);
    // With no text or placeholder the width is 0, but the height is still one line.
    EXPECT_EQ(field->intrinsicContentSize(), (coregraphics::Size{0, font.lineHeight()}));
    field->setPlaceholder("Email");
    // An empty field sizes itself to its placeholder.
    EXPECT_EQ(field->intrinsicContentSize(),
              (coregraphics::Size{font.sizeOfText("Email").width, font.lineHeight()}));
    field->setText("ab");
    field->setBorderStyle(uikit::TextBorderStyle::roundedRect);
    const double inset = TextField::roundedRectInset;
    // Text, when present, wins over the placeholder even if narrower, and the rounded border adds
    // the inset on every side.
    EXPECT_EQ(field->intrinsicContentSize(),
              (coregraphics::Size{font.sizeOfText("ab").width + 2 * inset,
                                  font.lineHeight() + 2 * inset}));
    // Confirms the text is narrower, so the size above is not just the wider of the two.
    EXPECT_LT(font.sizeOfText("ab").width, font.sizeOfText("Email").width);
}

// A screen that makes itself the delegate of its fields from the storyboard.
class FormController : public uikit::ViewController, public uikit::TextFieldDelegate {
  public:
    // Filled by the "email" outlet; held weakly, so the controller does not own the field.
    std::weak_ptr<TextField> email;
};

TEST_F(TextFieldTest, AStoryboardSetsItsKeysAndConnectsItsDelegate) {
    uikit::registerClasses();
    // The custom class must be registered with its outlet before the storyboard names it as
    // customClass.
    foundation::ClassRegistry::shared().registerClass(
        foundation::ClassBuilder<FormController>("FormController", "UIViewController")
            .outlet("email", &FormController::email)
            .build());
    testsupport::TemporaryDirectory directory;
    auto file = directory.path() / "Form.storyboard";
    // Properties 3 and 7 must read back as roundedRect and emailAddress. The first field's
    // delegate outlet targets the controller, and the second field's targets the root view.
    std::ofstream(file) << R"(
<storyboard initialScene="form">
  <scene id="form">
    <controller class="UIViewController" customClass="FormController">
      <view id="root" class="UIView">
        <view id="email" class="UITextField">
          <property key="placeholder" type="string" value="Email"/>
          <property key="borderStyle" type="number" value="3"/>
          <property key="keyboardType" type="number" value="7"/>
          <property key="secureTextEntry" type="bool" value="true"/>
          <property key="clearButtonMode" type="number" value="1"/>
          <property key="textColor" type="color" value="1 1 1 1"/>
          <outlet property="delegate" destination="form"/>
        </view>
        <view id="other" class="UITextField">
          <outlet property="delegate" destination="root"/>
        </view>
      </view>
      <outlet property="email" destination="email"/>
    </controller>
  </scene>
</storyboard>)";
    // Captures console output so the message for the rejected outlet can be checked.
    foundation::Console::Capture capture;
    auto form = std::dynamic_pointer_cast<FormController>(
        uikit::Storyboard::fromFile(file, "Form")->instantiateInitialViewController());
    ASSERT_NE(form, nullptr);
    auto email = form->email.lock();
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->placeholder(), "Email");
    EXPECT_EQ(email->borderStyle(), uikit::TextBorderStyle::roundedRect);
    EXPECT_EQ(email->keyboardType(), uikit::KeyboardType::emailAddress);
    EXPECT_TRUE(email->isSecureTextEntry());
    EXPECT_EQ(email->clearButtonMode(), TextFieldViewMode::whileEditing);
    EXPECT_EQ(email->textColor(), uikit::Color::white());
    // The delegate must be the controller, seen through its TextFieldDelegate base.
    EXPECT_EQ(email->delegate().get(), static_cast<uikit::TextFieldDelegate*>(form.get()));

    // Index 1 is the second field, which follows "email" in storyboard order.
    auto other = std::dynamic_pointer_cast<TextField>(form->view()->subviews()[1]);
    ASSERT_NE(other, nullptr);
    // The root view is not a TextFieldDelegate, so the connection fails and logs the key-value
    // message instead.
    EXPECT_EQ(other->delegate(), nullptr) << "a plain view is no text field delegate";
    EXPECT_TRUE(capture.contains(
        "[<UITextField> setValue:forUndefinedKey:]: this class is not key value coding-compliant "
        "for the key delegate."));
}

}  // namespace
