/*
 * Drives a text field through KeyboardInput and checks that typing, backspace, caret moves,
 * clipboard commands and return all pass through the field's delegate and act on whole characters.
 * The fixture gives KeyboardInput only a clipboard. It reaches the field only because SetUp makes
 * that field first responder, and once the field resigns, every command returns false. Ranges
 * count UTF-16 units, so a character outside the basic plane counts as two. The delegate records
 * each change it is asked about and refuses changes containing a chosen text.
 */
#include "uikit/input/KeyboardInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/String.h"
#include "uikit/controls/TextField.h"
#include "uikit/controls/TextFieldDelegate.h"

namespace {

using foundation::Range;
using uikit::KeyboardInput;
using uikit::TextField;

// Holds the clipboard text in memory, so tests can seed it and read back what copy and cut wrote;
// an empty optional means no text.
class MemoryClipboard : public uikit::Clipboard {
  public:
    std::optional<std::string> contents;
    std::optional<std::string> text() const override { return contents; }
    void setText(const std::string& text) override { contents = text; }
};

// Records what it is asked and refuses changes that contain the refused text.
class Delegate : public uikit::TextFieldDelegate {
  public:
    // Each range and text the field asked about, in order, whether the change was allowed or not.
    std::vector<std::pair<Range, std::string>> asked;
    // Any change whose text contains this string is refused; tests replace it to make the delegate
    // refuse chosen inputs.
    std::string refused = "\x01";
    // Counts shouldReturn calls, so a test can see whether return reached the delegate.
    int returns = 0;

    bool shouldChangeCharacters(TextField&, Range range, const std::string& text) override {
        asked.emplace_back(range, text);
        return text.find(refused) == std::string::npos;
    }
    bool shouldReturn(TextField&) override {
        ++returns;
        return true;
    }
};

class KeyboardInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        field->setDelegate(delegate);
        // The keyboard has no other link to the field, so a field that cannot become first
        // responder stops the test here.
        ASSERT_TRUE(field->becomeFirstResponder());
    }
    // Resigning keeps this test's field from staying first responder after the fixture is gone.
    void TearDown() override { field->resignFirstResponder(); }

    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();
    // clipboard must stay declared above this member: members initialise in declaration order, so
    // clipboard already holds its object when it is passed here.
    KeyboardInput keyboard{clipboard};
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<TextField> field = TextField::create();
};

TEST_F(KeyboardInputTest, ComposedTextGoesThroughTheDelegateAtTheCaret) {
    EXPECT_TRUE(keyboard.insertText("ma"));
    EXPECT_TRUE(keyboard.insertText("ñ"));  // one composed string, as an input method ends
    keyboard.insertText("ana");
    EXPECT_EQ(field->text(), "mañana");
    keyboard.moveLeft();
    keyboard.moveLeft();
    keyboard.moveLeft();
    keyboard.insertText("🇪🇸");
    EXPECT_EQ(field->text(), "mañ🇪🇸ana");
    // "mañ" is 3 UTF-16 units and the flag is two regional letters of 2 units each, so the caret
    // ends at 3 + 4 = 7.
    EXPECT_EQ(field->selectedRange(), (Range{7, 0}));
    // Each insert was asked at the caret with an empty range; the flag was asked at 3 because
    // three moveLeft calls from 6 stepped back over "ana".
    EXPECT_EQ(delegate->asked,
              (std::vector<std::pair<Range, std::string>>{
                  {{0, 0}, "ma"}, {{2, 0}, "ñ"}, {{3, 0}, "ana"}, {{3, 0}, "🇪🇸"}}));

    delegate->refused = "!";
    // The refused insert leaves both the text and the caret where they were.
    keyboard.insertText("!");
    EXPECT_EQ(field->text(), "mañ🇪🇸ana") << "the delegate refused it";
    EXPECT_EQ(field->selectedRange(), (Range{7, 0}));
}

TEST_F(KeyboardInputTest, BackspaceAndArrowsStepOverWholeCharacters) {
    struct Case {
        std::string text;
        std::string afterBackspace;
    };
    const std::vector<Case> cases = {
        {"ab", "a"},
        {"ae\u0301", "a"},          // e and a combining accent
        {"a🇫🇷", "a"},               // a flag: two regional letters
        {"a👩\u200d👩\u200d👧", "a"},  // a family joined by ZWJs
        {"a👍🏽", "a"},         // an emoji with its skin tone
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        field->setText(c.text);
        // Backspace returns true even on the empty text, where there is nothing to delete.
        EXPECT_TRUE(keyboard.deleteBackward());
        EXPECT_EQ(field->text(), c.afterBackspace);

        // The caret walks back over the last character and forward again in one step each.
        field->setText(c.text);
        keyboard.moveLeft();
        keyboard.moveRight();
        // setText leaves the caret at the end, so one step left and one right must bring it back
        // to the full UTF-16 length, e.g. 1 + 4 = 5 for an a followed by a flag.
        EXPECT_EQ(field->selectedRange().location, foundation::String::utf16Length(c.text));
        // The empty case has nothing to step over, and the caret stays at 0.
        if (!c.text.empty()) {
            // Two steps left: one over the whole last cluster, one over the a.
            keyboard.moveLeft();
            keyboard.moveLeft();
            EXPECT_EQ(field->selectedRange(), (Range{0, 0}));
        }
    }
}

TEST_F(KeyboardInputTest, ARefusingDelegateKeepsTheTextOnBackspaceAndPaste) {
    field->setText("keep");
    delegate->refused = "";  // every change contains the empty text
    // The backspace and the paste below are both put to the delegate, which the count of 2
    // confirms, and both are refused.
    keyboard.deleteBackward();
    clipboard->contents = "more";
    keyboard.paste();
    EXPECT_EQ(field->text(), "keep");
    EXPECT_EQ(delegate->asked.size(), 2u);
}

TEST_F(KeyboardInputTest, SelectAllCopyCutAndPasteUseTheClipboard) {
    field->setText("hello");
    keyboard.selectAll();
    EXPECT_TRUE(keyboard.copy());
    EXPECT_EQ(clipboard->contents, "hello");
    EXPECT_TRUE(keyboard.cut());
    EXPECT_EQ(field->text(), "");
    // Cut left "hello" on the clipboard, and each paste inserts it at the caret, so two pastes
    // give "hellohello".
    keyboard.paste();
    keyboard.paste();
    EXPECT_EQ(field->text(), "hellohello");

    field->setSecureTextEntry(true);
    clipboard->contents = "before";
    keyboard.selectAll();
    // With secure entry, copy and cut return false and touch neither clipboard nor text, while
    // paste below still works.
    EXPECT_FALSE(keyboard.copy());
    EXPECT_FALSE(keyboard.cut());
    EXPECT_EQ(clipboard->contents, "before") << "a secure field's text never leaves it";
    EXPECT_EQ(field->text(), "hellohello");
    keyboard.paste();
    // selectAll covered all ten characters, and the paste replaced them with the clipboard's
    // "before".
    EXPECT_EQ(field->text(), "before") << "pasting over a selection replaces it";
}

TEST_F(KeyboardInputTest, ReturnAsksTheDelegateAndNothingTypesWithoutAField) {
    int triggered = 0;
    field->addAction([&](uikit::Control&) { ++triggered; }, uikit::primaryActionTriggered);
    // Return asks the delegate's shouldReturn and also sends primaryActionTriggered to the field's
    // actions, so both counters reach 1.
    EXPECT_TRUE(keyboard.pressReturn());
    EXPECT_EQ(delegate->returns, 1);
    EXPECT_EQ(triggered, 1);

    // With no first responder the keyboard has no target: each command returns false, and neither
    // the text nor the delegate's count changes.
    field->resignFirstResponder();
    EXPECT_FALSE(keyboard.insertText("x"));
    EXPECT_FALSE(keyboard.deleteBackward());
    EXPECT_FALSE(keyboard.pressReturn());
    EXPECT_FALSE(keyboard.paste());
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(delegate->returns, 1);
}

}  // namespace
