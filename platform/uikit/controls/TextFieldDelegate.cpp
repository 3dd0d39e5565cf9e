/*
 * Gives each delegate question its default answer of yes and each notification an empty body, so a
 * delegate that overrides nothing leaves the field behaving as if it had none.
 */
#include "uikit/controls/TextFieldDelegate.h"

namespace uikit {

bool TextFieldDelegate::shouldBeginEditing(TextField&) {
    return true;
}
void TextFieldDelegate::didBeginEditing(TextField&) {}
bool TextFieldDelegate::shouldEndEditing(TextField&) {
    return true;
}
void TextFieldDelegate::didEndEditing(TextField&) {}
bool TextFieldDelegate::shouldChangeCharacters(TextField&, foundation::Range, const std::string&) {
    return true;
}
bool TextFieldDelegate::shouldReturn(TextField&) {
    return true;
}

}  // namespace uikit
