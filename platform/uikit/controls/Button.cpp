/*
 * Stores a button's title, title colour, image and background image per state, in four maps keyed
 * by ControlState masks, and looks each one up with a fallback. Every setter, and every change of
 * enabled, selected or highlighted, calls updateContent. updateContent resolves the values for the
 * current state, dims those taken from a fallback state, pushes them into the three subviews and
 * asks for new sizing and layout. describeClass registers coded keys for each state onto the same
 * setters and getters.
 */
#include "uikit/controls/Button.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

namespace {

// The entry for the state, else the one for the state without its highlight, else the one
// for the normal state; with the state it was found under.
template <class V>
std::pair<const V*, unsigned> entryForState(const std::map<unsigned, V>& values, unsigned state) {
    // Example: selected and pressed (5) tries 5, then 4 (selected), then 0. For a plain highlight
    // (1) it tries 1, 0, 0; the repeated lookup is harmless.
    const unsigned unpressed = state & ~static_cast<unsigned>(ControlState::highlighted);
    for (unsigned candidate : {state, unpressed, static_cast<unsigned>(ControlState::normal)}) {
        if (auto it = values.find(candidate); it != values.end()) {
            return {&it->second, candidate};
        }
    }
    // When no state has a value, the result counts as found under normal, so dimmingFor still dims
    // nothing set for a pressed or disabled state.
    return {nullptr, ControlState::normal};
}

template <class V>
const V* valueForState(const std::map<unsigned, V>& values, unsigned state) {
    return entryForState(values, state).first;
}

// How much a value set for `found` is dimmed when shown in `state`: pressed and disabled
// buttons without a value of their own dim the one they fall back to.
coregraphics::CGFloat dimmingFor(unsigned state, unsigned found) {
    // A bit is lacking when the state has it but the entry was found without it. Disabled is
    // checked first. Example: state 3 (highlighted and disabled) with only a normal value gives
    // disabledAlpha, 0.35. With a value set for disabled (found 2), it gives highlightedAlpha,
    // 0.2.
    auto lacks = [&](unsigned bit) { return (state & bit) != 0 && (found & bit) == 0; };
    if (lacks(ControlState::disabled)) {
        return Button::disabledAlpha;
    }
    if (lacks(ControlState::highlighted)) {
        return Button::highlightedAlpha;
    }
    return 1;
}

template <class V>
void setValueForState(std::map<unsigned, V>& values, std::optional<V> value, unsigned state) {
    // An empty value erases the entry, so that state falls back again instead of storing an empty
    // value.
    if (value) {
        values.insert_or_assign(state, std::move(*value));
    } else {
        values.erase(state);
    }
}

// Maps a null image to no value, so setImage(nullptr, state) clears the state's entry.
std::optional<std::shared_ptr<Image>> present(std::shared_ptr<Image> image) {
    return image ? std::optional(std::move(image)) : std::nullopt;
}

}  // namespace

std::shared_ptr<Button> Button::create(const coregraphics::Rect& frame) {
    return View::make<Button>(frame);
}

void Button::initWithFrame(const Rect& frame) {
    // Both initialisers set the same hugging priorities and build the same subviews.
    Control::initWithFrame(frame);
    setContentHuggingPriority(251, LayoutConstraintAxis::horizontal);
    setContentHuggingPriority(251, LayoutConstraintAxis::vertical);
    setUpContentViews();
}

bool Button::initWithCoder(const foundation::Coder& coder) {
    if (!Control::initWithCoder(coder)) {
        return false;
    }
    setContentHuggingPriority(251, LayoutConstraintAxis::horizontal);
    setContentHuggingPriority(251, LayoutConstraintAxis::vertical);
    setUpContentViews();
    return true;
}

// The background view is added first, so it sits below the image and the title. The final
// updateContent applies whatever the maps already hold.
void Button::setUpContentViews() {
    titleLabel_ = Label::create();
    titleLabel_->setTextAlignment(TextAlignment::center);
    imageView_ = ImageView::create();
    backgroundView_ = ImageView::create();
    backgroundView_->setContentMode(ContentMode::scaleToFill);
    addSubview(backgroundView_);
    addSubview(imageView_);
    addSubview(titleLabel_);
    updateContent();
}

std::optional<std::string> Button::titleForState(unsigned state) const {
    const std::string* title = valueForState(titles_, state);
    return title ? std::optional(*title) : std::nullopt;
}

void Button::setTitle(const std::optional<std::string>& title, unsigned state) {
    setValueForState(titles_, title, state);
    updateContent();
}

std::optional<Color> Button::titleColorForState(unsigned state) const {
    const Color* color = valueForState(titleColors_, state);
    return color ? std::optional(*color) : std::nullopt;
}

void Button::setTitleColor(const std::optional<Color>& color, unsigned state) {
    setValueForState(titleColors_, color, state);
    updateContent();
}

Color Button::currentTitleColor() const {
    return titleColorForState(state()).value_or(Color::white());
}

std::shared_ptr<Image> Button::imageForState(unsigned state) const {
    const auto* image = valueForState(images_, state);
    return image ? *image : nullptr;
}

void Button::setImage(std::shared_ptr<Image> image, unsigned state) {
    setValueForState(images_, present(std::move(image)), state);
    updateContent();
}

std::shared_ptr<Image> Button::backgroundImageForState(unsigned state) const {
    const auto* image = valueForState(backgroundImages_, state);
    return image ? *image : nullptr;
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, unsigned state) {
    setValueForState(backgroundImages_, present(std::move(image)), state);
    updateContent();
}

void Button::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    updateContent();
}

void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    updateContent();
}

void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    updateContent();
}

void Button::updateContent() {
    if (!titleLabel_) {
        return;  // nothing to show before an initialiser has made the views
    }
    const unsigned now = state();
    titleLabel_->setText(currentTitle());
    // The state the colour was found under decides whether it is dimmed. Example: a red normal
    // colour shown while highlighted gets its alpha times 0.2.
    const auto [color, colorState] = entryForState(titleColors_, now);
    const Color shown = color ? *color : Color::white();
    const CGFloat titleDimming = dimmingFor(now, colorState);
    titleLabel_->setTextColor(
        titleDimming < 1 ? shown.withAlphaComponent(shown.cgColor().alpha * titleDimming) : shown);
    const auto [image, imageState] = entryForState(images_, now);
    imageView_->setImage(image ? *image : nullptr);
    // The alpha is set every time, so a value that belongs to the current state goes back to 1
    // after being dimmed.
    imageView_->setAlpha(dimmingFor(now, imageState));
    const auto [background, backgroundState] = entryForState(backgroundImages_, now);
    backgroundView_->setImage(background ? *background : nullptr);
    backgroundView_->setAlpha(dimmingFor(now, backgroundState));
    // The title or image may have changed size, so sizing and layout are redone.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

bool Button::tap() {
    // Control::touchesBegan checks only the enabled flag. This method also checks interaction and
    // hidden, so that it can answer false.
    if (!isEnabled() || !isUserInteractionEnabled() || isHidden()) {
        return false;
    }
    auto self = sharedAs<Button>();  // an action may drop the last other reference
    const Rect area = bounds();
    // The touch is at the centre, well inside the touch area, so the release sends touchUpInside.
    // A null event is passed to the handlers.
    const TouchRef finger = Touch::create({area.midX(), area.midY()}, self);
    touchesBegan({finger}, nullptr);
    touchesEnded({finger}, nullptr);
    return true;
}

coregraphics::Size Button::intrinsicContentSize() const {
    const coregraphics::Size title = titleLabel_->intrinsicContentSize();
    const auto image = currentImage();
    const coregraphics::Size picture = image ? image->size() : coregraphics::Size{};
    // Example: a title of 80×20 and an image of 24×24 give 104×24.
    return {title.width + picture.width, std::max(title.height, picture.height)};
}

void Button::layoutSubviews() {
    Control::layoutSubviews();
    const Rect area = bounds();
    const coregraphics::Size title = titleLabel_->intrinsicContentSize();
    const auto image = currentImage();
    const coregraphics::Size picture = image ? image->size() : coregraphics::Size{};
    backgroundView_->setFrame(area);
    // Centres image and title as one group. Example: bounds 200 wide at origin 0 with a content
    // width of 104 give left 100−52=48, the image at 48 and the title at 72.
    const CGFloat left = area.midX() - (title.width + picture.width) / 2;
    imageView_->setFrame(
        Rect(left, area.midY() - picture.height / 2, picture.width, picture.height));
    titleLabel_->setFrame(
        Rect(left + picture.width, area.midY() - title.height / 2, title.width, title.height));
}

foundation::ClassInfo Button::describeClass() {
    // Per-state keys: "title", "titleColor", "image" and "backgroundImage" for the normal
    // state, and the same prefixed by the state ("selectedTitle", "highlightedImage", ...).
    foundation::ClassBuilder<Button> builder("UIButton", "UIControl");
    // The normal state has an empty prefix, so its keys are the bare names.
    const std::pair<unsigned, std::string> states[] = {
        {ControlState::normal, ""},
        {ControlState::highlighted, "highlighted"},
        {ControlState::disabled, "disabled"},
        {ControlState::selected, "selected"},
    };
    // Named copies rather than a structured binding, which clang 14 cannot capture.
    for (const auto& entry : states) {
        const unsigned state = entry.first;
        const std::string& prefix = entry.second;
        auto key = [&prefix](std::string name) {
            if (!prefix.empty()) {
                // The name is capitalised only after a prefix, so "selected" plus "title" gives
                // "selectedTitle".
                name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
            }
            return prefix + name;
        };
        // The accessors of this state.
        auto set = [state](auto setter) {
            return [setter, state](Button& button, auto value) {
                (button.*setter)(std::move(value), state);
            };
        };
        auto get = [state](auto getter) {
            // Same for the getter: the state is fixed, so reading a key returns that state's value
            // with the usual fallback.
            return [getter, state](const Button& button) { return (button.*getter)(state); };
        };
        builder.property(key("title"), set(&Button::setTitle), get(&Button::titleForState))
            .property(key("titleColor"), set(&Button::setTitleColor),
                      get(&Button::titleColorForState))
            .property(key("image"), set(&Button::setImage), get(&Button::imageForState))
            .property(key("backgroundImage"), set(&Button::setBackgroundImage),
                      get(&Button::backgroundImageForState));
    }
    // Each of the four states adds four properties to the builder, sixteen in all.
    return builder.build();
}

}  // namespace uikit
