/*
 * Builds one attributed string, adds a foreground colour over each part's match, and only then
 * hands the whole string to the label.
 */
#include "shared_ui/LabelStyling.h"

#include "foundation/text/AttributedString.h"
#include "foundation/text/String.h"

void setColoredText(uikit::Label& label, const std::string& text,
                    const std::vector<std::pair<std::string, uikit::Color>>& parts) {
    foundation::AttributedString result(text);
    for (const auto& [part, color] : parts) {
        const foundation::Range range = foundation::String::rangeOf(result.string(), part);
        // A part the text lacks gives NotFound and is skipped, so the remaining parts still get
        // coloured.
        if (range.location != foundation::Range::NotFound) {
            result.addAttribute(foundation::AttributedString::foregroundColorAttributeName,
                                color.cgColor(), range);
        }
    }
    label.setAttributedText(result);
}
