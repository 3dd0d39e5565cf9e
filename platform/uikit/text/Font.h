#pragma once

#include <string>
#include <string_view>

#include "coregraphics/Geometry.h"

namespace uikit {

// A typeface by name at a point size. There is no text shaping yet, so text is measured by
// estimate: every user-perceived character is half the point size wide, and a line is 1.2
// times the point size high (the usual leading of the system font), each rounded up to whole
// points.
class Font {
  public:
    using CGFloat = coregraphics::CGFloat;

    // The name the system font goes by.
    static constexpr const char* systemFontName = "System";
    static constexpr CGFloat defaultPointSize = 17;

    // The system font at the default size.
    Font() = default;
    Font(std::string name, CGFloat pointSize);
    static Font systemFont(CGFloat pointSize);

    const std::string& name() const { return name_; }
    CGFloat pointSize() const { return pointSize_; }
    Font withSize(CGFloat pointSize) const;

    CGFloat lineHeight() const;
    // The estimated size of the text, one line per line break; none for an empty text.
    coregraphics::Size sizeOfText(std::string_view text) const;
    // The same for at most `maximumLines` lines (0 for no limit).
    coregraphics::Size sizeOfText(std::string_view text, int maximumLines) const;

    friend bool operator==(const Font&, const Font&) = default;

  private:
    std::string name_ = systemFontName;
    CGFloat pointSize_ = defaultPointSize;
};

}  // namespace uikit
