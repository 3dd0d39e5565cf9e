/*
 * Rebuilds the layout only when there is none yet or the text or style differs; otherwise the
 * stored one is returned.
 */
#include "uikit/text/TextLayoutCache.h"

namespace uikit {

const TextLayout& TextLayoutCache::layout(const foundation::AttributedString& text,
                                          const TextLayout::Style& style) {
    if (!layout_ || layout_->style() != style || layout_->text() != text) {
        layout_.emplace(text, style);
    }
    return *layout_;
}

}  // namespace uikit
