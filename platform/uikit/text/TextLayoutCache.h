#pragma once

#include <optional>

#include "uikit/text/TextLayout.h"

namespace uikit {

// The one layout a view keeps for its text: shaping runs again only when the text or its style
// (font, colour, width, ...) changed since the last time.
class TextLayoutCache {
  public:
    const TextLayout& layout(const foundation::AttributedString& text,
                             const TextLayout::Style& style);

  private:
    std::optional<TextLayout> layout_;
};

}  // namespace uikit
