#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "coregraphics/Geometry.h"
#include "foundation/objects/Value.h"

typedef struct _PangoFontDescription PangoFontDescription;

namespace uikit {

// A typeface by name at a point size. Text is shaped with Pango (HarfBuzz glyphs, fonts found
// through fontconfig), so sizes come from the glyphs themselves. The system font is Inter,
// with DejaVu Sans for characters Inter lacks. A name may end in a weight after a hyphen
// ("System-Bold", "Helvetica-Semibold"); the part before it is the family.
class Font {
  public:
    using CGFloat = coregraphics::CGFloat;

    // The name the system font goes by.
    static constexpr const char* systemFontName = "System";
    static constexpr CGFloat defaultPointSize = 17;
    // The attributed-string attribute that gives a run its own font (see toValue).
    static constexpr const char* attributeName = "NSFont";

    // The system font at the default size.
    Font() = default;
    Font(std::string name, CGFloat pointSize);
    static Font systemFont(CGFloat pointSize);
    static Font boldSystemFont(CGFloat pointSize);

    const std::string& name() const { return name_; }
    CGFloat pointSize() const { return pointSize_; }
    Font withSize(CGFloat pointSize) const;

    // The height of one line of text: the font's ascent and descent, rounded up to whole
    // points.
    CGFloat lineHeight() const;
    // The size the shaped text takes, one line per line break, rounded up to whole points;
    // none for an empty text.
    coregraphics::Size sizeOfText(std::string_view text) const;
    // The same for at most `maximumLines` lines (0 for no limit).
    coregraphics::Size sizeOfText(std::string_view text, int maximumLines) const;

    // A new Pango description of this font; the caller frees it.
    PangoFontDescription* makeDescription() const;

    // Fonts as attribute values (an object that holds the font), and back.
    foundation::Value toValue() const;
    static std::optional<Font> fromValue(const foundation::Value& value);

    friend bool operator==(const Font&, const Font&) = default;

  private:
    std::string name_ = systemFontName;
    CGFloat pointSize_ = defaultPointSize;
};

}  // namespace uikit
