/*
 * Wraps one PangoLayout built from an attributed string and a Style. The constructor sets the text
 * and the style's font as the base. It converts each run's colour and font into Pango attributes,
 * mapping UTF-16 ranges to UTF-8 byte offsets, then sets alignment, wrapping and ellipsizing. The
 * measuring and drawing methods all query that single layout. Every layout comes from a per-thread
 * context with unhinted metrics. The object owns its layout reference: moves hand it over, and the
 * destructor releases it.
 */
#include "uikit/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace uikit {

using coregraphics::Rect;
using foundation::AttributedString;

namespace {

// One Pango context per thread (Pango's font maps are per thread): metrics are not hinted,
// so that text measures the same at every scale it is drawn at.
PangoContext* sharedContext() {
    // The holder lets the thread_local context be unreferenced when its thread ends.
    struct Holder {
        PangoContext* context;
        Holder() {
            context = pango_font_map_create_context(pango_cairo_font_map_get_default());
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
            cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
            // Pango keeps its own copy of the options, so they can be destroyed right after.
            pango_cairo_context_set_font_options(context, options);
            cairo_font_options_destroy(options);
        }
        ~Holder() { g_object_unref(context); }
    };
    thread_local Holder holder;
    return holder.context;
}

// The UTF-8 byte offset of a UTF-16 index in valid UTF-8 text.
std::size_t byteOffset(const std::string& text, std::size_t utf16Index) {
    // Each UTF-8 lead byte gives the sequence length; 4-byte sequences are surrogate pairs in
    // UTF-16, so they count two units. For "aé😀b", index 4 walks 1, 3, then 7 bytes and returns 7.
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size() && units < utf16Index) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        i += length;
    }
    // The clamp covers a final sequence cut short by the end of the string.
    return std::min(i, text.size());
}

guint16 channel(double component) {
    // Components are clamped to 0..1 and scaled to 16 bits: 0.5 gives lround(32767.5) = 32768.
    return static_cast<guint16>(std::lround(std::clamp(component, 0.0, 1.0) * 65535));
}

PangoAttrList* makeAttributes(const AttributedString& text) {
    PangoAttrList* list = pango_attr_list_new();
    for (const AttributedString::Run& run : text.runs()) {
        // Run ranges are in UTF-16 units, while Pango attribute indices are UTF-8 bytes.
        const auto start = static_cast<guint>(byteOffset(text.string(), run.range.location));
        const auto end =
            static_cast<guint>(byteOffset(text.string(), run.range.location + run.range.length));
        auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = start;
            attribute->end_index = end;
            pango_attr_list_insert(list, attribute);
        };
        if (auto it = run.attributes.find(AttributedString::foregroundColorAttributeName);
            it != run.attributes.end()) {
            if (auto color = std::get_if<coregraphics::Color>(&it->second)) {
                add(pango_attr_foreground_new(channel(color->red), channel(color->green),
                                              channel(color->blue)));
                // Alpha never drops below 1, so a fully transparent colour gives 1 of 65535.
                add(pango_attr_foreground_alpha_new(std::max<guint16>(channel(color->alpha), 1)));
            }
        }
        if (auto it = run.attributes.find(Font::attributeName); it != run.attributes.end()) {
            if (auto font = Font::fromValue(it->second)) {
                PangoFontDescription* description = font->makeDescription();
                // Pango copies the description into the attribute, so it is freed right away.
                add(pango_attr_font_desc_new(description));
                pango_font_description_free(description);
            }
        }
    }
    return list;
}

// Left, justified and natural all map to left; justification is switched on separately.
PangoAlignment pangoAlignment(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::center:
            return PANGO_ALIGN_CENTER;
        case TextAlignment::right:
            return PANGO_ALIGN_RIGHT;
        default:
            return PANGO_ALIGN_LEFT;
    }
}

// 17408 units give 17.0 points.
double points(int units) {
    return static_cast<double>(units) / PANGO_SCALE;
}

}  // namespace

TextLayout::TextLayout(const AttributedString& text, const Style& style)
    : text_(text), style_(style), layout_(pango_layout_new(sharedContext())) {
    pango_layout_set_text(layout_, text_.string().c_str(), static_cast<int>(text_.string().size()));
    // The style's font covers the whole text; font attributes override it per run.
    PangoFontDescription* description = style_.font.makeDescription();
    pango_layout_set_font_description(layout_, description);
    pango_font_description_free(description);
    PangoAttrList* attributes = makeAttributes(text_);
    pango_layout_set_attributes(layout_, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_alignment(layout_, pangoAlignment(style_.alignment));
    pango_layout_set_justify(layout_, style_.alignment == TextAlignment::justified);
    // With width 0 there is no width or wrapping, so lines break only at line breaks and no
    // ellipsis is set.
    if (style_.width > 0) {
        pango_layout_set_width(layout_, static_cast<int>(style_.width * PANGO_SCALE));
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        if (style_.maximumLines > 0 || style_.height > 0) {
            pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
            // A negative Pango height counts lines: maximumLines 2 sets -2. Otherwise the height
            // in points is scaled to units.
            pango_layout_set_height(layout_, style_.maximumLines > 0
                                                 ? -style_.maximumLines
                                                 : static_cast<int>(style_.height * PANGO_SCALE));
        }
    }
}

TextLayout::TextLayout(TextLayout&& other) noexcept
    : text_(std::move(other.text_)),
      style_(std::move(other.style_)),
      layout_(std::exchange(other.layout_, nullptr)) {}

TextLayout& TextLayout::operator=(TextLayout&& other) noexcept {
    // Swapping hands this object's old layout to `other`, whose destructor releases it.
    std::swap(text_, other.text_);
    std::swap(style_, other.style_);
    std::swap(layout_, other.layout_);
    return *this;
}

TextLayout::~TextLayout() {
    // A moved-from layout holds null and has nothing to release.
    if (layout_ != nullptr) {
        g_object_unref(layout_);
    }
}

coregraphics::Size TextLayout::size() const {
    // Empty text measures as zero, although Pango would still report one line's height.
    if (text_.string().empty()) {
        return {};
    }
    PangoRectangle logical;
    const int lines = pango_layout_get_line_count(layout_);
    // Without a width no ellipsis applies, so Pango keeps every line. With 5 lines and a limit of
    // 2, the width is the wider of the first two lines and the height runs to the bottom of the
    // second.
    if (style_.maximumLines > 0 && lines > style_.maximumLines) {
        // Lines past the limit that no ellipsis folded away are left out.
        PangoLayoutIter* iter = pango_layout_get_iter(layout_);
        int width = 0;
        int bottom = 0;
        for (int line = 0; line < style_.maximumLines; ++line) {
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            width = std::max(width, logical.width);
            bottom = logical.y + logical.height;
            pango_layout_iter_next_line(iter);
        }
        pango_layout_iter_free(iter);
        return {std::ceil(points(width)), std::ceil(points(bottom))};
    }
    // Within the limit, the whole logical extent is used.
    pango_layout_get_extents(layout_, nullptr, &logical);
    return {std::ceil(points(logical.width)), std::ceil(points(logical.height))};
}

Rect TextLayout::inkRect() const {
    PangoRectangle ink;
    pango_layout_get_extents(layout_, &ink, nullptr);
    // Ink may start left of or above the origin, so x and y can be negative.
    return Rect(points(ink.x), points(ink.y), points(ink.width), points(ink.height));
}

int TextLayout::lineCount() const {
    return pango_layout_get_line_count(layout_);
}

bool TextLayout::isTruncated() const {
    return pango_layout_is_ellipsized(layout_) != 0;
}

TextLayout::CGFloat TextLayout::offsetOfIndex(std::size_t byteIndex) const {
    PangoRectangle position;
    // Indices past the end are clamped to the text's length, which gives the end position.
    pango_layout_index_to_pos(layout_, static_cast<int>(std::min(byteIndex, text_.string().size())),
                              &position);
    return points(position.x);
}

void TextLayout::draw(const coregraphics::Context& context, coregraphics::Point origin) const {
    cairo_t* cr = context.cairo();
    // Save and restore keep the colour and current point from leaking into the caller's context.
    cairo_save(cr);
    context.setColor(style_.color.cgColor());
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout_);
    cairo_restore(cr);
}

TextLayout::CGFloat TextLayout::lineHeightOf(const Font& font) {
    Style style;
    style.font = font;
    PangoRectangle logical;
    // A one-character probe gives the logical height of a single line in the font.
    TextLayout probe(AttributedString("X"), style);
    pango_layout_get_extents(probe.layout_, nullptr, &logical);
    return points(logical.height);
}

}  // namespace uikit
