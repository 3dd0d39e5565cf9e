#pragma once

#include <string>

#include "uikit/controls/TextField.h"
#include "uikit/views/Color.h"

// Redraws the field's current placeholder text in the colour, with that colour as its only
// attribute (earlier colours or fonts go). A field without a placeholder keeps none.
void setPlaceholderColor(uikit::TextField& field, const uikit::Color& color);

// Sets the placeholder to the text in light gray followed by a red " * ", the mark of a
// required field.
void setRequiredPlaceholder(uikit::TextField& field, const std::string& text);
