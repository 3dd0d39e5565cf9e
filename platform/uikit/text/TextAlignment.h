#pragma once

namespace uikit {

// How text lines up in a label or text field, as the platform numbers the alignments.
enum class TextAlignment {
    left = 0,
    center = 1,
    right = 2,
    justified = 3,
    natural = 4,
};

}  // namespace uikit
