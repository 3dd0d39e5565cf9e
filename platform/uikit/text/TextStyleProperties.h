#pragma once

#include "foundation/objects/ClassBuilder.h"
#include "uikit/text/Font.h"
#include "uikit/text/TextAlignment.h"
#include "uikit/views/Color.h"

namespace uikit {

// The keys every text-showing class (labels, text fields) gives a storyboard for the look of
// its text: textColor (colour), textAlignment (number), fontName (string) and fontSize
// (number, above 0). T has textColor/setTextColor, textAlignment/setTextAlignment and
// font/setFont.
template <class T>
foundation::ClassBuilder<T>& addTextStyleProperties(foundation::ClassBuilder<T>& builder) {
    return builder.property("textColor", &T::setTextColor, &T::textColor)
        .enumeration("textAlignment", &T::setTextAlignment, &T::textAlignment, TextAlignment::left,
                     TextAlignment::natural)
        .property(
            "fontName",
            [](T& object, const std::string& name) {
                object.setFont(Font(name, object.font().pointSize()));
            },
            [](const T& object) { return object.font().name(); })
        .property(
            "fontSize",
            [](T& object, double size) { object.setFont(object.font().withSize(size)); },
            [](const T& object) { return object.font().pointSize(); },
            [](double size) { return size > 0; });
}

}  // namespace uikit
