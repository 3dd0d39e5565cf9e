#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/text/AttributedString.h"
#include "uikit/text/Font.h"
#include "uikit/text/TextAlignment.h"
#include "uikit/text/TextLayoutCache.h"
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
    void setTextColor(const Color& color) {
        textColor_ = color;
        setNeedsDisplay();
    }
    const Font& font() const { return font_; }
    void setFont(const Font& font) {
        font_ = font;
        invalidateIntrinsicContentSize();
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) {
        textAlignment_ = alignment;
        setNeedsDisplay();
    }
    // The most lines the text may take; 0 for as many as it needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines) {
        numberOfLines_ = lines;
        invalidateIntrinsicContentSize();
        setNeedsDisplay();
    }

    // The shaped text's size (see Font), limited to numberOfLines; zero for no text. Lines
    // break only at line breaks, never to fit a width. Labels hug their content at 251.
    coregraphics::Size intrinsicContentSize() const override;

    // The text as drawn in the bounds: lines broken at the width, at most numberOfLines (or
    // as many as the height holds when 0), the last one shown ending in an ellipsis when the
    // text does not fit; vertically centred.
    const TextLayout& drawnLayout() const;
    coregraphics::Point drawnOrigin() const;
    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;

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
    mutable TextLayoutCache intrinsicLayout_;
    mutable TextLayoutCache drawnLayout_;
};

}  // namespace uikit
