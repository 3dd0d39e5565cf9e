/*
 * Reads a form field's text through a weak outlet and turns a missing field, or a field with no
 * text, into an empty string.
 */
#include "account/FieldText.h"

std::string fieldText(const std::weak_ptr<uikit::TextField>& outlet) {
    auto field = outlet.lock();
    return field ? field->text().value_or("") : "";
}
