/*
 * Builds placeholders as attributed strings whose only attribute is a foreground colour, one
 * string per coloured run.
 */
#include "shared_ui/TextFieldStyling.h"

#include "foundation/text/AttributedString.h"

namespace {

foundation::AttributedString colored(const std::string& text, const uikit::Color& color) {
    return foundation::AttributedString(
        text, {{foundation::AttributedString::foregroundColorAttributeName, color.cgColor()}});
}

}  // namespace

void setPlaceholderColor(uikit::TextField& field, const uikit::Color& color) {
    // A field with no placeholder text is left untouched.
    if (auto text = field.placeholder()) {
        field.setAttributedPlaceholder(colored(*text, color));
    }
}

void setRequiredPlaceholder(uikit::TextField& field, const std::string& text) {
    foundation::AttributedString placeholder = colored(text, uikit::Color::lightGray());
    // For "Email" the placeholder reads "Email * ", with the asterisk and both spaces around it in
    // red.
    placeholder.append(colored(" * ", uikit::Color::red()));
    field.setAttributedPlaceholder(placeholder);
}
