#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/text/AttributedString.h"
#include "foundation/text/Range.h"
#include "uikit/controls/Control.h"
#include "uikit/controls/TextFieldDelegate.h"
#include "uikit/text/Font.h"
#include "uikit/text/TextAlignment.h"
#include "uikit/text/TextLayoutCache.h"

namespace uikit {

// Values as the platform numbers them.
enum class TextBorderStyle {
    none = 0,
    line = 1,
    bezel = 2,
    roundedRect = 3,
};

// When an overlay view (left view, right view, clear button) shows.
enum class TextFieldViewMode {
    never = 0,
    whileEditing = 1,
    unlessEditing = 2,
    always = 3,
};

enum class KeyboardType {
    defaultType = 0,
    asciiCapable = 1,
    numbersAndPunctuation = 2,
    url = 3,
    numberPad = 4,
    phonePad = 5,
    namePhonePad = 6,
    emailAddress = 7,
    decimalPad = 8,
    twitter = 9,
    webSearch = 10,
    asciiCapableNumberPad = 11,
};

// A one-line editable text. The field is editing while it is the first responder (see
// Responder); becoming and resigning it asks the delegate and sends editingDidBegin and
// editingDidEnd. The person's keyboard is simulated by typeText and pressReturn, which go
// through the delegate and send the control events as the keyboard does; setting the text
// from code does neither.
//
// The left and right views are owned by the field and are its subviews while their modes
// show them; layout places each at its own size against its edge, centred vertically.
class TextField : public Control {
  public:
    // The rounded-rect border's inset on each side.
    static constexpr coregraphics::CGFloat roundedRectInset = 7;

    static std::shared_ptr<TextField> create(const coregraphics::Rect& frame = {});

    // As on the platform, the text is never absent: a field without text, or one set to
    // none, reads as an empty string.
    std::optional<std::string> text() const { return text_; }
    void setText(const std::optional<std::string>& text);

    // The placeholder is kept attributed. Setting the plain placeholder sets an attributed
    // one without attributes; reading it gives the attributed one's plain string.
    std::optional<std::string> placeholder() const;
    void setPlaceholder(const std::optional<std::string>& placeholder);
    const std::optional<foundation::AttributedString>& attributedPlaceholder() const {
        return attributedPlaceholder_;
    }
    void setAttributedPlaceholder(const std::optional<foundation::AttributedString>& placeholder);

    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style) {
        borderStyle_ = style;
        invalidateIntrinsicContentSize();
        setNeedsDisplay();
    }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) {
        textColor_ = color;
        setNeedsDisplay();
    }
    const Font& font() const { return font_; }
    void setFont(const Font& font) {
        font_ = font;
        invalidateIntrinsicContentSize();
        setNeedsDisplay();
    }
    TextAlignment textAlignment() const { return textAlignment_; }
    void setTextAlignment(TextAlignment alignment) {
        textAlignment_ = alignment;
        setNeedsDisplay();
    }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    bool isSecureTextEntry() const { return secureTextEntry_; }
    void setSecureTextEntry(bool secure) {
        secureTextEntry_ = secure;
        setNeedsDisplay();
    }
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode) { clearButtonMode_ = mode; }

    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode);
    // Where layout puts the overlay views within the given bounds.
    Rect leftViewRect(const Rect& bounds) const;
    Rect rightViewRect(const Rect& bounds) const;

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate);

    bool isEditing() const { return isFirstResponder(); }
    // An enabled field can become first responder.
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // The person types `replacement` over `range` (UTF-16 units of the current text): the
    // delegate is asked first; when it allows the change and the range lies within the text,
    // the text is replaced and, when it changed, editingChanged is sent. A disabled field
    // takes no typing. True when the text changed. The field need not be editing, so tests
    // and automation can drive it directly.
    bool typeText(foundation::Range range, const std::string& replacement);
    // Typing at the end of the text.
    bool typeText(const std::string& text);
    // The selection in UTF-16 units of the text; empty, it is the caret. Typing leaves the
    // caret after what was typed; setting the text puts it at the end. Reading clamps it to
    // the text, which a delegate may have shortened.
    foundation::Range selectedRange() const;
    void setSelectedRange(foundation::Range range);
    // The person presses the return key: when the delegate allows it (or there is none),
    // primaryActionTriggered and then editingDidEndOnExit are sent, and a field that has
    // actions for editingDidEndOnExit resigns first responder, as the keyboard closes on
    // exit. True when the return was allowed.
    bool pressReturn();

    // A single line of the text (or, without text, of the placeholder) in the field's font
    // (see Font), plus 7 points on each side for the rounded-rect border.
    coregraphics::Size intrinsicContentSize() const override;
    void layoutSubviews() override;
    // A tap that ends inside the field starts editing.
    void endTracking(const Touch* touch, const Event* event) override;

    // Drawing: the border style's frame, then the text (dots for secure entry) or, while the
    // text is empty, the placeholder in light grey where its runs set no colour, in the text
    // rect between the overlay views, vertically centred; while editing, a caret after the
    // text.
    Rect textRect() const;
    const TextLayout& drawnLayout() const;
    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;

    static foundation::ClassInfo describeClass();

  private:
    static bool shows(TextFieldViewMode mode, bool editing);
    void updateOverlayViews();
    void replaceOverlay(std::shared_ptr<View>& slot, std::shared_ptr<View> view);

    std::string text_;
    foundation::Range selectedRange_;
    std::optional<foundation::AttributedString> attributedPlaceholder_;
    TextBorderStyle borderStyle_ = TextBorderStyle::none;
    Color textColor_ = Color::black();
    Font font_;
    TextAlignment textAlignment_ = TextAlignment::natural;
    KeyboardType keyboardType_ = KeyboardType::defaultType;
    bool secureTextEntry_ = false;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::never;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::never;
    std::shared_ptr<View> rightView_;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::never;
    std::weak_ptr<TextFieldDelegate> delegate_;
    mutable TextLayoutCache drawnLayout_;
};

}  // namespace uikit
