#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/objects/Value.h"
#include "foundation/text/Range.h"

namespace foundation {

// Text with attributes (a colour, a font, ...) over runs of it, in UTF-16 ranges. A value:
// copies are independent, and the mutating members play the part of the platform's
// mutable attributed string.
class AttributedString {
  public:
    using Attributes = std::map<std::string, Value, std::less<>>;

    // The foreground colour's attribute name; its value is a coregraphics::Color.
    static constexpr const char* foregroundColorAttributeName = "NSColor";

    // A stretch of the text that carries one set of attributes.
    struct Run {
        Range range;
        Attributes attributes;
        friend bool operator==(const Run&, const Run&) = default;
    };

    AttributedString() = default;
    // The text with the attributes over all of it. Ill-formed UTF-8 is read as U+FFFD.
    explicit AttributedString(std::string_view text, Attributes attributes = {});

    // The plain text, as UTF-8.
    const std::string& string() const { return text_; }
    // The length in UTF-16 code units.
    std::size_t length() const { return length_; }
    // Consecutive runs from the start to the end of the text, neighbours always differing
    // in their attributes; none for an empty text.
    const std::vector<Run>& runs() const { return runs_; }

    // The value of the named attribute at a UTF-16 index, or nullopt when the character
    // there lacks it or the index is past the end. `effectiveRange`, when given, receives
    // the longest range around the index over which the attribute is the same (or equally
    // absent), or {NotFound, 0} for an index past the end.
    std::optional<Value> attribute(std::string_view name, std::size_t index,
                                   Range* effectiveRange = nullptr) const;

    // Adds the text of `other` with its attributes at the end.
    void append(const AttributedString& other);
    // Sets the attribute over the range, replacing its value where the range already had
    // one; other attributes stay. A range that does not fit the text is refused: false,
    // and nothing changes.
    bool addAttribute(std::string_view name, const Value& value, Range range);

    friend bool operator==(const AttributedString&, const AttributedString&) = default;

  private:
    // Cuts the run that contains `index` in two so that a run starts there.
    void splitAt(std::size_t index);
    // Joins neighbouring runs whose attributes are the same.
    void mergeRuns();

    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
};

std::ostream& operator<<(std::ostream& os, const AttributedString& string);

}  // namespace foundation
