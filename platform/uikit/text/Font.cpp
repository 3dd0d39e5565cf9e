/*
 * Turns font names into Pango font descriptions and measures text in them. makeDescription splits
 * an optional trailing weight off the name, adds the system families as fallbacks and sets an
 * absolute size. Measuring goes through TextLayout, and line heights are memoised per thread by
 * name and size. toValue and fromValue wrap a Font in a FontValue object, so it can be stored as
 * an attributed-string attribute.
 */
#include "uikit/text/Font.h"

#include <pango/pango.h>

#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <utility>

#include "foundation/objects/Object.h"
#include "foundation/text/AttributedString.h"
#include "uikit/text/TextLayout.h"

namespace uikit {

namespace {

// The family Pango looks for, fallbacks after the comma.
constexpr const char* systemFamilies = "Inter, DejaVu Sans";

// Each byte is cast through unsigned char, because passing a negative char to tolower is
// undefined.
std::string lowercase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Matching ignores case, so "Bold", "bold" and "BOLD" all give PANGO_WEIGHT_BOLD; a word that is
// not in the table gives nullopt.
std::optional<PangoWeight> weightNamed(std::string_view name) {
    static const std::array<std::pair<const char*, PangoWeight>, 9> weights{{
        {"thin", PANGO_WEIGHT_THIN},
        {"ultralight", PANGO_WEIGHT_ULTRALIGHT},
        {"light", PANGO_WEIGHT_LIGHT},
        {"regular", PANGO_WEIGHT_NORMAL},
        {"medium", PANGO_WEIGHT_MEDIUM},
        {"semibold", PANGO_WEIGHT_SEMIBOLD},
        {"bold", PANGO_WEIGHT_BOLD},
        {"heavy", PANGO_WEIGHT_HEAVY},
        {"black", PANGO_WEIGHT_ULTRAHEAVY},
    }};
    const std::string key = lowercase(name);
    for (const auto& [weightName, weight] : weights) {
        if (key == weightName) {
            return weight;
        }
    }
    return std::nullopt;
}

// A font kept as an attribute value.
class FontValue : public foundation::Object {
  public:
    explicit FontValue(Font font) : font(std::move(font)) {}
    Font font;
};

}  // namespace

Font::Font(std::string name, CGFloat pointSize) : name_(std::move(name)), pointSize_(pointSize) {}

Font Font::systemFont(CGFloat pointSize) {
    return Font(systemFontName, pointSize);
}

Font Font::boldSystemFont(CGFloat pointSize) {
    return Font(std::string(systemFontName) + "-Bold", pointSize);
}

Font Font::withSize(CGFloat pointSize) const {
    return Font(name_, pointSize);
}

PangoFontDescription* Font::makeDescription() const {
    std::string family = name_;
    PangoWeight weight = PANGO_WEIGHT_NORMAL;
    // Only the text after the last hyphen is tried: "Helvetica-Neue-Bold" gives family
    // "Helvetica-Neue" at bold weight. "Foo-Italic" keeps the whole name as its family at normal
    // weight, because "italic" is not a weight.
    if (auto dash = name_.rfind('-'); dash != std::string::npos) {
        if (auto named = weightNamed(std::string_view(name_).substr(dash + 1))) {
            weight = *named;
            family = name_.substr(0, dash);
        }
    }
    // "System-Bold" reduces to "System" and becomes the system families alone, as does "-Bold",
    // which leaves an empty family. "Helvetica" becomes "Helvetica, Inter, DejaVu Sans".
    if (family == systemFontName || family.empty()) {
        family = systemFamilies;
    } else {
        family += std::string(", ") + systemFamilies;
    }
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, family.c_str());
    pango_font_description_set_weight(description, weight);
    // One Pango unit of size is one point: layouts are measured in points.
    pango_font_description_set_absolute_size(description, pointSize_ * PANGO_SCALE);
    return description;
}

Font::CGFloat Font::lineHeight() const {
    // Fonts are few and their metrics do not change: remember each one's line height.
    thread_local std::map<std::pair<std::string, CGFloat>, CGFloat> known;
    auto key = std::make_pair(name_, pointSize_);
    if (auto it = known.find(key); it != known.end()) {
        return it->second;
    }
    // The height is rounded up, so 20.3 points becomes 21.
    const CGFloat height = std::ceil(TextLayout::lineHeightOf(*this));
    known.emplace(std::move(key), height);
    return height;
}

coregraphics::Size Font::sizeOfText(std::string_view text) const {
    return sizeOfText(text, 0);
}

coregraphics::Size Font::sizeOfText(std::string_view text, int maximumLines) const {
    // Empty text returns a zero size without building a layout.
    if (text.empty()) {
        return {};
    }
    TextLayout::Style style;
    style.font = *this;
    // No width is set, so lines break only at line breaks; 0 lines means no limit.
    style.maximumLines = maximumLines;
    return TextLayout(foundation::AttributedString(text), style).size();
}

foundation::Value Font::toValue() const {
    return foundation::ObjectRef(std::make_shared<FontValue>(*this));
}

// A value that is not an object, or is an object of another type, gives nullopt.
std::optional<Font> Font::fromValue(const foundation::Value& value) {
    if (auto object = std::get_if<foundation::ObjectRef>(&value)) {
        if (auto font = std::dynamic_pointer_cast<FontValue>(*object)) {
            return font->font;
        }
    }
    return std::nullopt;
}

}  // namespace uikit
