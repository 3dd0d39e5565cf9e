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
    using foundation::Value;
    return builder
        .property(
            "textColor",
            [](T& object, const Value& v) {
                if (auto color = std::get_if<coregraphics::Color>(&v)) {
                    object.setTextColor(Color(*color));
                }
            },
            [](const T& object) { return Value(object.textColor().cgColor()); })
        .property(
            "textAlignment",
            [](T& object, const Value& v) {
                if (auto n = foundation::integerValue(v)) {
                    object.setTextAlignment(static_cast<TextAlignment>(*n));
                }
            },
            [](const T& object) {
                return Value(static_cast<double>(static_cast<int>(object.textAlignment())));
            })
        .property(
            "fontName",
            [](T& object, const Value& v) {
                if (auto name = std::get_if<std::string>(&v)) {
                    object.setFont(Font(*name, object.font().pointSize()));
                }
            },
            [](const T& object) { return Value(object.font().name()); })
        .property(
            "fontSize",
            [](T& object, const Value& v) {
                if (auto n = foundation::numberValue(v); n && *n > 0) {
                    object.setFont(object.font().withSize(*n));
                }
            },
            [](const T& object) { return Value(object.font().pointSize()); });
}

}  // namespace uikit
