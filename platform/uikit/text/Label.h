#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/text/AttributedString.h"
#include "uikit/text/Font.h"
#include "uikit/text/TextAlignment.h"
#include "uikit/views/View.h"

namespace uikit {

// A view that shows read-only text. The text is kept as an attributed string: setting the
// plain text replaces it with one that has no attributes of its own, and setting the
// attributed text sets the plain text to its string. Characters without a colour attribute
// show in textColor, those without a font in font. Labels ignore touches by default.
class Label : public View {
  public:
    static std::shared_ptr<Label> create(const coregraphics::Rect& frame = {});

    std::optional<std::string> text() const;
    void setText(const std::optional<std::string>& text);
    const std::optional<foundation::AttributedString>& attributedText() const {
        return attributedText_;
    }
    void setAttributedText(const std::optional<foundation::AttributedString>& text);

    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    const Font& font() const { return font_; }
    void setFont(const Font& font) {
        font_ = font;
        invalidateIntrinsicContentSize();
    }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) { textAlignment_ = alignment; }
    // The most lines the text may take; 0 for as many as it needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines) {
        numberOfLines_ = lines;
        invalidateIntrinsicContentSize();
    }

    // The text's estimated size in the label's font (see Font), limited to numberOfLines;
    // zero for no text. Lines break only at line breaks, never to fit a width. Labels hug
    // their content at 251.
    coregraphics::Size intrinsicContentSize() const override;

    static foundation::ClassInfo describeClass();

  protected:
    void initWithFrame(const Rect& frame) override;
    bool initWithCoder(const foundation::Coder& coder) override;

  private:
    std::optional<foundation::AttributedString> attributedText_;
    Color textColor_ = Color::black();
    Font font_;
    TextAlignment textAlignment_ = TextAlignment::natural;
    int numberOfLines_ = 1;
};

}  // namespace uikit
