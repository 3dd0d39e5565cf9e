/*
 * Maps editing keys onto the text field that is the current first responder. Each key works out
 * the UTF-16 range it affects from the field's selection and text, then passes it to typeText or
 * setSelectedRange. A call returns false when no text field is first responder, and copy and cut
 * also refuse in the cases below. A key that changes nothing in the field still returns true. Only
 * copy writes the clipboard and only paste reads it.
 */
#include "uikit/input/KeyboardInput.h"

#include "foundation/text/String.h"
#include "uikit/controls/TextField.h"

namespace uikit {

using foundation::Range;
using foundation::String;

KeyboardInput::KeyboardInput(std::shared_ptr<Clipboard> clipboard)
    : clipboard_(std::move(clipboard)) {}

std::shared_ptr<TextField> KeyboardInput::editedField() {
    // A first responder that is not a text field gives null, so the key goes nowhere.
    return std::dynamic_pointer_cast<TextField>(Responder::currentFirstResponder());
}

bool KeyboardInput::insertText(const std::string& text) {
    auto field = editedField();
    if (!field) {
        return false;
    }
    // Returns true whether or not the delegate let the change through.
    field->typeText(field->selectedRange(), text);
    return true;
}

bool KeyboardInput::deleteBackward() {
    auto field = editedField();
    if (!field) {
        return false;
    }
    Range range = field->selectedRange();
    if (range.length == 0) {
        // With the caret at 0 there is nothing before it to delete, but the key is still taken.
        if (range.location == 0) {
            return true;
        }
        // With the caret at 5 after a character two UTF-16 units long, start is 3 and the range is
        // {3, 2}, so the whole character goes.
        const std::size_t start =
            String::characterBoundaryBefore(field->text().value_or(""), range.location);
        range = {start, range.location - start};
    }
    field->typeText(range, "");
    return true;
}

bool KeyboardInput::moveLeft() {
    auto field = editedField();
    if (!field) {
        return false;
    }
    const Range range = field->selectedRange();
    // With a selection {2, 3}, left puts the caret at 2 and right puts it at 5; the caret steps by
    // a character only when there is no selection.
    const std::size_t caret = range.length > 0 ? range.location
                                               : String::characterBoundaryBefore(
                                                     field->text().value_or(""), range.location);
    field->setSelectedRange({caret, 0});
    return true;
}

bool KeyboardInput::moveRight() {
    auto field = editedField();
    if (!field) {
        return false;
    }
    const Range range = field->selectedRange();
    const std::size_t caret = range.length > 0 ? range.end()
                                               : String::characterBoundaryAfter(
                                                     field->text().value_or(""), range.location);
    field->setSelectedRange({caret, 0});
    return true;
}

bool KeyboardInput::pressReturn() {
    auto field = editedField();
    if (!field) {
        return false;
    }
    field->pressReturn();
    return true;
}

bool KeyboardInput::selectAll() {
    auto field = editedField();
    if (!field) {
        return false;
    }
    field->setSelectedRange({0, String::utf16Length(field->text().value_or(""))});
    return true;
}

bool KeyboardInput::copy() {
    auto field = editedField();
    // An empty selection or a secure field returns false and leaves the clipboard as it was.
    if (!field || field->isSecureTextEntry() || field->selectedRange().length == 0) {
        return false;
    }
    // When substring gives nothing for the range, the clipboard is left alone but the key still
    // counts as taken.
    if (auto selected = String::substring(field->text().value_or(""), field->selectedRange())) {
        clipboard_->setText(*selected);
    }
    return true;
}

bool KeyboardInput::cut() {
    // Cut deletes only after copy succeeded, so a secure field or an empty selection stays
    // untouched, and the field is known to exist below.
    if (!copy()) {
        return false;
    }
    auto field = editedField();
    field->typeText(field->selectedRange(), "");
    return true;
}

bool KeyboardInput::paste() {
    auto field = editedField();
    if (!field) {
        return false;
    }
    // An absent or empty clipboard pastes nothing, but the key is still taken.
    if (auto text = clipboard_->text(); text && !text->empty()) {
        field->typeText(field->selectedRange(), *text);
    }
    return true;
}

}  // namespace uikit
