/*
 * Implements a one-line editable text field. The text is kept as a string, while the caret and
 * selection are counted in UTF-16 units and clamped to the text whenever read. An optional
 * delegate, held weakly, may refuse beginning or ending editing, each change, and return. Once it
 * agrees, the field updates its state and sends the matching control events. Left and right
 * overlay views are added or removed as their modes and the editing state require, and layout
 * places them at the edges.
 */
#include "uikit/controls/TextField.h"

#include <algorithm>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/text/String.h"
#include "uikit/text/TextStyleProperties.h"

namespace uikit {

std::shared_ptr<TextField> TextField::create(const coregraphics::Rect& frame) {
    return View::make<TextField>(frame);
}

void TextField::setText(const std::optional<std::string>& text) {
    // No text is stored as empty, and the caret goes to the end with nothing selected: "héllo"
    // puts it at 5.
    text_ = text.value_or("");
    selectedRange_ = {foundation::String::utf16Length(text_), 0};
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

std::optional<std::string> TextField::placeholder() const {
    // Gives only the plain characters; attributes are dropped.
    return attributedPlaceholder_ ? std::optional(attributedPlaceholder_->string()) : std::nullopt;
}

void TextField::setPlaceholder(const std::optional<std::string>& placeholder) {
    attributedPlaceholder_ =
        placeholder ? std::optional(foundation::AttributedString(*placeholder)) : std::nullopt;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void TextField::setAttributedPlaceholder(
    const std::optional<foundation::AttributedString>& placeholder) {
    attributedPlaceholder_ = placeholder;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void TextField::setDelegate(std::weak_ptr<TextFieldDelegate> delegate) {
    delegate_ = std::move(delegate);
}

// never returns false whatever the editing state.
bool TextField::shows(TextFieldViewMode mode, bool editing) {
    switch (mode) {
        case TextFieldViewMode::always:
            return true;
        case TextFieldViewMode::whileEditing:
            return editing;
        case TextFieldViewMode::unlessEditing:
            return !editing;
        case TextFieldViewMode::never:
            break;
    }
    return false;
}

void TextField::updateOverlayViews() {
    const bool editing = isEditing();
    using Overlay = std::pair<std::shared_ptr<View>, TextFieldViewMode>;
    for (const auto& [view, mode] :
         {Overlay{leftView_, leftViewMode_}, Overlay{rightView_, rightViewMode_}}) {
        if (!view) {
            continue;
        }
        // Membership is read from the view's superview, so a view added or removed elsewhere is
        // brought back in line.
        const bool inside = view->superview().get() == this;
        if (shows(mode, editing) && !inside) {
            addSubview(view);
        } else if (!shows(mode, editing) && inside) {
            view->removeFromSuperview();
        }
    }
    // Layout then places whichever overlays are now subviews.
    setNeedsLayout();
    setNeedsDisplay();  // the caret comes or goes
}

void TextField::replaceOverlay(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
    // The old view leaves only if it is in this field and is not the new one, so setting the same
    // view again leaves it in place.
    if (slot && slot != view && slot->superview().get() == this) {
        slot->removeFromSuperview();
    }
    slot = std::move(view);
    updateOverlayViews();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    replaceOverlay(leftView_, std::move(view));
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
    leftViewMode_ = mode;
    updateOverlayViews();
}

void TextField::setRightView(std::shared_ptr<View> view) {
    replaceOverlay(rightView_, std::move(view));
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
    rightViewMode_ = mode;
    updateOverlayViews();
}

View::Rect TextField::leftViewRect(const Rect& bounds) const {
    if (!leftView_) {
        return {};
    }
    // The overlay keeps its own size and is vertically centred at the left edge; rightViewRect
    // does the same at the right edge. With no view, the rect is empty.
    const auto size = leftView_->frame().size;
    return Rect(bounds.x(), bounds.midY() - size.height / 2, size.width, size.height);
}

View::Rect TextField::rightViewRect(const Rect& bounds) const {
    if (!rightView_) {
        return {};
    }
    const auto size = rightView_->frame().size;
    return Rect(bounds.maxX() - size.width, bounds.midY() - size.height / 2, size.width,
                size.height);
}

void TextField::layoutSubviews() {
    Control::layoutSubviews();
    // Views whose mode hides them are not subviews and are left unplaced.
    if (leftView_ && leftView_->superview().get() == this) {
        leftView_->setFrame(leftViewRect(bounds()));
    }
    if (rightView_ && rightView_->superview().get() == this) {
        rightView_->setFrame(rightViewRect(bounds()));
    }
}

bool TextField::canBecomeFirstResponder() const {
    return isEnabled();
}

bool TextField::becomeFirstResponder() {
    // Already editing: returns true with no delegate calls or events.
    if (isFirstResponder()) {
        return true;
    }
    if (!canBecomeFirstResponder()) {
        return false;
    }
    auto delegate = this->delegate();
    // The delegate may refuse before the responder changes; after a refusal nothing else happens.
    if (delegate && !delegate->shouldBeginEditing(*this)) {
        return false;
    }
    if (!Control::becomeFirstResponder()) {
        return false;
    }
    // Runs after becoming first responder, so isEditing is already true when overlays are shown
    // for editing. The delegate is told next, then the targets.
    updateOverlayViews();
    if (delegate) {
        delegate->didBeginEditing(*this);
    }
    sendActions(ControlEvents::editingDidBegin);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) {
        return true;
    }
    auto delegate = this->delegate();
    if (delegate && !delegate->shouldEndEditing(*this)) {
        return false;
    }
    // Overlays update only once the field has stopped being first responder, as in
    // becomeFirstResponder.
    Control::resignFirstResponder();
    updateOverlayViews();
    if (delegate) {
        delegate->didEndEditing(*this);
    }
    sendActions(ControlEvents::editingDidEnd);
    return true;
}

bool TextField::typeText(foundation::Range range, const std::string& replacement) {
    if (!isEnabled()) {
        return false;
    }
    if (auto delegate = this->delegate();
        delegate && !delegate->shouldChangeCharacters(*this, range, replacement)) {
        return false;
    }
    // Read the text only now: a delegate may have set it itself.
    auto changed = foundation::String::replacingCharacters(text_, range, replacement);
    // A range the text cannot take, or a change that leaves the text as it was, sends nothing and
    // reports false.
    if (!changed || *changed == text_) {
        return false;
    }
    text_ = std::move(*changed);
    // The caret goes after the inserted text: range {2, 3} replaced by "ab" puts it at 4.
    selectedRange_ = {range.location + foundation::String::utf16Length(replacement), 0};
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
    sendActions(ControlEvents::editingChanged);
    return true;
}

bool TextField::typeText(const std::string& text) {
    // Appends at the end, whatever is selected.
    return typeText({foundation::String::utf16Length(text_), 0}, text);
}

foundation::Range TextField::selectedRange() const {
    const std::size_t length = foundation::String::utf16Length(text_);
    // Clamped to the text: with 5 units, {7, 2} reads as {5, 0} and {3, 4} reads as {3, 2}.
    const std::size_t location = std::min(selectedRange_.location, length);
    return {location, std::min(selectedRange_.length, length - location)};
}

void TextField::setSelectedRange(foundation::Range range) {
    selectedRange_ = range;
    // Stores the range, then reads it back through the clamp, so the stored range lies within the
    // text when set.
    selectedRange_ = selectedRange();
}

void TextField::endTracking(const Touch* touch, const Event* event) {
    Control::endTracking(touch, event);
    // A null touch never begins editing; only a touch lifted inside the field does.
    if (touch != nullptr && isTouchInside()) {
        becomeFirstResponder();
    }
}

bool TextField::pressReturn() {
    if (auto delegate = this->delegate(); delegate && !delegate->shouldReturn(*this)) {
        return false;
    }
    auto self = sharedAs<TextField>();  // an action may drop the last other reference
    sendActions(ControlEvents::primaryActionTriggered);
    sendActions(ControlEvents::editingDidEndOnExit);
    // Resigns only if some target listens for editingDidEndOnExit, and returns true even if the
    // delegate keeps editing going.
    if ((allControlEvents() & ControlEvents::editingDidEndOnExit) != 0) {
        resignFirstResponder();
    }
    return true;
}

coregraphics::Size TextField::intrinsicContentSize() const {
    const std::string& shown =
        text_.empty() && attributedPlaceholder_ ? attributedPlaceholder_->string() : text_;
    const coregraphics::CGFloat inset =
        borderStyle_ == TextBorderStyle::roundedRect ? roundedRectInset : 0;
    return {font_.sizeOfText(shown).width + 2 * inset, font_.lineHeight() + 2 * inset};
}

foundation::ClassInfo TextField::describeClass() {
    using F = TextField;
    using Mode = TextFieldViewMode;
    foundation::ClassBuilder<F> builder("UITextField", "UIControl");
    // The delegate outlet writes the weak field directly, and the text getter reports no text as
    // an empty string.
    builder.outlet("delegate", &F::delegate_)
        .property("text", &F::setText,
                  [](const F& field) { return std::optional(field.text().value_or("")); })
        .property("placeholder", &F::setPlaceholder, &F::placeholder)
        .property("secureTextEntry", &F::setSecureTextEntry, &F::isSecureTextEntry)
        .enumeration("borderStyle", &F::setBorderStyle, &F::borderStyle, TextBorderStyle::none,
                     TextBorderStyle::roundedRect)
        .enumeration("keyboardType", &F::setKeyboardType, &F::keyboardType,
                     KeyboardType::defaultType, KeyboardType::asciiCapableNumberPad)
        .enumeration("clearButtonMode", &F::setClearButtonMode, &F::clearButtonMode, Mode::never,
                     Mode::always)
        .enumeration("leftViewMode", &F::setLeftViewMode, &F::leftViewMode, Mode::never,
                     Mode::always)
        .enumeration("rightViewMode", &F::setRightViewMode, &F::rightViewMode, Mode::never,
                     Mode::always);
    // Text style properties are added to the same builder before it builds.
    return addTextStyleProperties(builder).build();
}

}  // namespace uikit
