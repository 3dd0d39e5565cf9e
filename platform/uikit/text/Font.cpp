#include "uikit/text/Font.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/String.h"

namespace uikit {

Font::Font(std::string name, CGFloat pointSize) : name_(std::move(name)), pointSize_(pointSize) {}

Font Font::systemFont(CGFloat pointSize) {
    return Font(systemFontName, pointSize);
}

Font Font::withSize(CGFloat pointSize) const {
    return Font(name_, pointSize);
}

Font::CGFloat Font::lineHeight() const {
    return std::ceil(pointSize_ * 1.2);
}

coregraphics::Size Font::sizeOfText(std::string_view text) const {
    return sizeOfText(text, 0);
}

coregraphics::Size Font::sizeOfText(std::string_view text, int maximumLines) const {
    if (text.empty()) {
        return {};
    }
    std::size_t widest = 0;
    int lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        if (maximumLines > 0 && lines == maximumLines) {
            break;
        }
        std::size_t end = std::min(text.find('\n', start), text.size());
        widest =
            std::max(widest, foundation::String::characterCount(text.substr(start, end - start)));
        start = end + 1;
    }
    return {std::ceil(static_cast<CGFloat>(widest) * pointSize_ / 2), lines * lineHeight()};
}

}  // namespace uikit
