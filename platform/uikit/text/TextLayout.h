#pragma once

#include <cstddef>

#include "coregraphics/Context.h"
#include "coregraphics/Geometry.h"
#include "foundation/text/AttributedString.h"
#include "uikit/text/Font.h"
#include "uikit/text/TextAlignment.h"
#include "uikit/views/Color.h"

typedef struct _PangoLayout PangoLayout;

namespace uikit {

// Text shaped and broken into lines by Pango, ready to measure and draw. Runs take their colour
// from the foreground colour attribute and their font from Font::attributeName; the rest of
// the text uses the style's. Sizes are in points. Move-only.
class TextLayout {
  public:
    using CGFloat = coregraphics::CGFloat;

    struct Style {
        Font font;
        Color color = Color::black();
        TextAlignment alignment = TextAlignment::natural;
        // The width lines break at (between words, or within a word too long for a line);
        // 0: lines break only at line breaks.
        CGFloat width = 0;
        // The most lines shown (0: no limit) and the most height (0: no limit). Without a
        // width lines are cut; with one the last line shown ends in an ellipsis.
        int maximumLines = 0;
        CGFloat height = 0;
        friend bool operator==(const Style&, const Style&) = default;
    };

    TextLayout(const foundation::AttributedString& text, const Style& style);
    TextLayout(TextLayout&& other) noexcept;
    TextLayout& operator=(TextLayout&& other) noexcept;
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;
    ~TextLayout();

    const foundation::AttributedString& text() const { return text_; }
    const Style& style() const { return style_; }

    // The size of the lines shown, rounded up to whole points.
    coregraphics::Size size() const;
    // Where glyphs put ink, from the layout's origin.
    coregraphics::Rect inkRect() const;
    int lineCount() const;
    // True when an ellipsis replaced text that did not fit.
    bool isTruncated() const;
    // How far from the layout's left edge the character at a UTF-8 byte index starts (the
    // end of the text for an index past it).
    CGFloat offsetOfIndex(std::size_t byteIndex) const;

    // Draws the lines with their top left at `origin`.
    void draw(const coregraphics::Context& context, coregraphics::Point origin) const;

    // The height of one line in the font.
    static CGFloat lineHeightOf(const Font& font);

  private:
    foundation::AttributedString text_;
    Style style_;
    PangoLayout* layout_;
};

}  // namespace uikit
