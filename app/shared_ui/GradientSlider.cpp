/*
 * Implements a slider control drawn with layers: a gradient track, a white round thumb carrying an
 * icon layer, and optional end image layers that push the track inward. The view's own layer calls
 * back layoutSublayersOfLayer, which sizes the track between the end images and places the thumb
 * from the value. Touches that begin on the thumb map their x along the track to a value, move the
 * thumb without animation and report through control events and the action block. State comes from
 * a coder or from the registered property setters, whose numeric ones ignore non-finite numbers.
 */
#include "shared_ui/GradientSlider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/objects/ClassBuilder.h"
#include "quartzcore/Transaction.h"

namespace {

using coregraphics::CGFloat;
using coregraphics::Point;
using coregraphics::Rect;
using foundation::Value;
using uikit::Color;
using ImageRef = GradientSlider::ImageRef;

// Room between an end image and the track, and the track's inset where there is no image.
constexpr CGFloat endImageGap = 13;
constexpr CGFloat plainInset = 2;
// The touch square around the thumb is never smaller than a fingertip.
constexpr CGFloat minimumTouchSide = 44;

// A number read from a value, or nothing when it is missing, not numeric, NaN or infinite, so
// decoding falls back to its default.
std::optional<CGFloat> finiteNumber(const Value& v) {
    auto n = foundation::numberValue(v);
    return n && std::isfinite(*n) ? n : std::nullopt;
}

// A colour read from a value; nothing when it cannot be read as one.
std::optional<Color> colorValue(const Value& v) {
    return foundation::readPropertyValue<Color>(v).value;
}

// An image or none (an image name that loaded nothing is none too); nothing for other values.
std::optional<ImageRef> imageValue(const Value& v) {
    return foundation::readPropertyValue<ImageRef>(v).value;
}

}  // namespace

std::shared_ptr<GradientSlider> GradientSlider::create(const Rect& frame) {
    return View::make<GradientSlider>(frame);
}

// A 28-point white circle (corner radius half the side) with a soft shadow below and a faint
// border; placeThumbForValue moves it by its position.
GradientSlider::LayerRef GradientSlider::buildThumbLayer() {
    auto thumb = quartzcore::Layer::create();
    thumb->setCornerRadius(14);
    thumb->setBounds(Rect(0, 0, 28, 28));
    thumb->setBackgroundColor(Color::white().cgColor());
    thumb->setShadowColor(Color::black().cgColor());
    thumb->setShadowOffset({0, 2.5});
    thumb->setShadowRadius(2);
    thumb->setShadowOpacity(0.25F);
    thumb->setBorderColor(Color::black().withAlphaComponent(0.15).cgColor());
    thumb->setBorderWidth(0.5);
    return thumb;
}

// A horizontal gradient across the middle, blue to orange until a colour or rainbow setter calls
// refreshTrackGradient.
std::shared_ptr<quartzcore::GradientLayer> GradientSlider::buildTrackLayer() {
    auto track = quartzcore::GradientLayer::create();
    track->setCornerRadius(1);
    track->setStartPoint({0, 0.5});
    track->setEndPoint({1, 0.5});
    track->setLocations(std::vector<double>{0, 1});
    track->setColors({Color::blue().cgColor(), Color::orange().cgColor()});
    track->setBorderColor(Color::black().cgColor());
    return track;
}

// A 24-point white disc inside the thumb; layout resizes it and, with an icon, squares and clears
// it.
GradientSlider::LayerRef GradientSlider::buildThumbIconLayer() {
    auto icon = quartzcore::Layer::create();
    icon->setCornerRadius(12);
    icon->setBounds(Rect(0, 0, 24, 24));
    icon->setBackgroundColor(Color::white().cgColor());
    return icon;
}

// A frame-made slider gets its layers and no decoded state.
void GradientSlider::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    installSliderLayers();
}

// Each missing or unreadable key falls back to the default beside it; a failed base decode returns
// false before any slider state is touched.
bool GradientSlider::initWithCoder(const foundation::Coder& coder) {
    if (!Control::initWithCoder(coder)) {
        return false;
    }
    auto number = [&coder](std::string_view key, CGFloat fallback) {
        return finiteNumber(coder.decode(key)).value_or(fallback);
    };
    auto image = [&coder](std::string_view key) {
        return imageValue(coder.decode(key)).value_or(nullptr);
    };
    minColor_ = colorValue(coder.decode("minColor")).value_or(Color::lightGray());
    maxColor_ = colorValue(coder.decode("maxColor")).value_or(Color::darkGray());
    // The range comes first, so that the value is clamped against the archived range and not
    // against the initial 0 to 1 (a value of 50 out of 100 would come back as 1).
    minimumValue_ = number("minimumValue", 0);
    maximumValue_ = number("maximumValue", 1);
    setValue(number("value", 0));
    minimumValueImage_ = image("minimumValueImage");
    maximumValueImage_ = image("maximumValueImage");
    thickness_ = number("thickness", 2);
    thumbIcon_ = image("thumbIcon");
    // Installed last, so the layers join the view's layer only on a successful decode; layout
    // places the thumb again in any case.
    installSliderLayers();
    return true;
}

// Writes the keys initWithCoder reads, colours as graphics colours and images as property values;
// hasRainbow, the track border and the thumb size are not written.
void GradientSlider::encodeWithCoder(foundation::Coder& coder) const {
    Control::encodeWithCoder(coder);
    coder.encode("minColor", minColor_.cgColor());
    coder.encode("maxColor", maxColor_.cgColor());
    coder.encode("value", _value);
    coder.encode("minimumValue", minimumValue_);
    coder.encode("maximumValue", maximumValue_);
    coder.encode("minimumValueImage", foundation::propertyValue(minimumValueImage_));
    coder.encode("maximumValueImage", foundation::propertyValue(maximumValueImage_));
    coder.encode("thickness", thickness_);
    coder.encode("thumbIcon", foundation::propertyValue(thumbIcon_));
}

// Each colour or mode change rebuilds the gradient at once.
void GradientSlider::setHasRainbow(bool hasRainbow) {
    hasRainbow_ = hasRainbow;
    refreshTrackGradient();
}

void GradientSlider::setMinColor(const Color& color) {
    minColor_ = color;
    refreshTrackGradient();
}

void GradientSlider::setMaxColor(const Color& color) {
    maxColor_ = color;
    refreshTrackGradient();
}

// Stored as given: the value is not re-clamped, the thumb moves only at the next setValue, touch
// or layout, and a minimum above the maximum is accepted.
void GradientSlider::setMinimumValue(CGFloat minimumValue) {
    if (std::isfinite(minimumValue)) {
        minimumValue_ = minimumValue;
    }
}

void GradientSlider::setMaximumValue(CGFloat maximumValue) {
    if (std::isfinite(maximumValue)) {
        maximumValue_ = maximumValue;
    }
}

// Anchored at its left middle so the position layout gives it, the left edge, keeps it inside the
// bounds.
void GradientSlider::setMinimumValueImage(ImageRef image) {
    minimumValueImage_ = std::move(image);
    refreshEndImageLayer(minimumValueImage_, _minTrackImageLayer, {0, 0.5});
}

// Anchored at its right middle so layout can pin it to the right edge.
void GradientSlider::setMaximumValueImage(ImageRef image) {
    maximumValueImage_ = std::move(image);
    refreshEndImageLayer(maximumValueImage_, _maxTrackImageLayer, {1, 0.5});
}

// An empty block is swapped for one that does nothing, so tracking calls it without a check.
void GradientSlider::setActionBlock(ActionBlock block) {
    actionBlock_ = block ? std::move(block) : [](GradientSlider&, CGFloat, bool) {};
}

// Half the thickness as corner radius rounds the ends fully, e.g. 4 gives radius 2; the track's
// height changes at the requested layout.
void GradientSlider::setThickness(CGFloat thickness) {
    if (!std::isfinite(thickness)) {
        return;
    }
    thickness_ = thickness;
    _trackLayer->setCornerRadius(thickness * 0.5);
    layer()->setNeedsLayout();
}

// Only stored, with no layout requested. The thumb layer keeps its 28-point bounds; the size feeds
// the travel, the icon side, the touch square and the intrinsic height.
void GradientSlider::setThumbSize(CGFloat thumbSize) {
    if (std::isfinite(thumbSize)) {
        thumbSize_ = thumbSize;
    }
}

// The contents change at once; the icon layer's size and background are set in
// layoutSublayersOfLayer.
void GradientSlider::setThumbIcon(ImageRef icon) {
    thumbIcon_ = std::move(icon);
    _thumbIconLayer->setContents(thumbIcon_);
}

// Non-finite values are dropped; others are clamped and the thumb moves with the layer's implicit
// animation.
void GradientSlider::setValue(CGFloat value) {
    if (!std::isfinite(value)) {
        return;
    }
    _value = clampedToRange(value);
    placeThumbForValue(true);
}

// Converts the layer's optional graphics colour back to a Color; no border colour gives none.
std::optional<Color> GradientSlider::trackBorderColor() const {
    const auto& color = _trackLayer->borderColor();
    return color ? std::optional<Color>(Color(*color)) : std::nullopt;
}

void GradientSlider::setTrackBorderColor(const std::optional<Color>& color) {
    _trackLayer->setBorderColor(color ? std::optional(color->cgColor()) : std::nullopt);
}

CGFloat GradientSlider::trackBorderWidth() const {
    return _trackLayer->borderWidth();
}

void GradientSlider::setTrackBorderWidth(CGFloat width) {
    if (std::isfinite(width)) {
        _trackLayer->setBorderWidth(width);
    }
}

// The track goes in before the thumb so the thumb draws above it; end image layers added later sit
// above both. Being the layer's delegate routes layoutSublayersOfLayer here.
void GradientSlider::installSliderLayers() {
    layer()->setDelegate(weakAs<quartzcore::LayerDelegate>());
    layer()->addSublayer(_trackLayer);
    layer()->addSublayer(_thumbLayer);
    _thumbLayer->addSublayer(_thumbIconLayer);
}

// Example: a 200-wide slider with a 20-wide minimum image and no maximum one gives left inset 33
// and width 200 - 33 - 2 = 165.
GradientSlider::TrackSpan GradientSlider::trackSpan() const {
    auto inset = [](const LayerRef& endLayer) {
        return endLayer ? endLayer->bounds().width() + endImageGap : plainInset;
    };
    const CGFloat left = inset(_minTrackImageLayer);
    return {left, bounds().width() - left - inset(_maxTrackImageLayer)};
}

// With a minimum above the maximum every value ends at the minimum: for range 5 to 1, 3 becomes 1,
// then 5.
CGFloat GradientSlider::clampedToRange(CGFloat value) const {
    value = value > maximumValue_ ? maximumValue_ : value;
    return value < minimumValue_ ? minimumValue_ : value;
}

// t is the value's fraction of the range; the thumb centre runs over the track width less one
// thumb, centred on the track. Example: track centred at x 100, 200 wide, thumb 28, t 0.5 gives
// travel 172 and x 100 - 86 + 86 = 100.
void GradientSlider::placeThumbForValue(bool animated) {
    CGFloat t = (_value - minimumValue_) / (maximumValue_ - minimumValue_);
    if (!std::isfinite(t)) {
        t = 0;  // an empty range has no position of its own: the left end of the travel
    }
    const CGFloat travel = _trackLayer->bounds().width() - thumbSize_;
    const Point position{_trackLayer->position().x - travel / 2 + t * travel,
                         bounds().height() / 2};
    if (!std::isfinite(position.x)) {
        return;  // only numbers at the edge of the double range overflow here
    }
    if (animated) {
        _thumbLayer->setPosition(position);
        return;
    }
    // Unanimated moves run in a transaction with actions off, so layout and dragging place the
    // thumb immediately.
    quartzcore::Transaction::begin();
    quartzcore::Transaction::setDisableActions(true);
    _thumbLayer->setPosition(position);
    quartzcore::Transaction::commit();
}

// Maps an x in view coordinates linearly over the track span. Example: span from 33, width 165, x
// 115.5 gives t 0.5 and, for range 0 to 100, the value 50.
CGFloat GradientSlider::valueAtTouchX(CGFloat x) const {
    const TrackSpan span = trackSpan();
    // A zero-width span answers the minimum instead of dividing by zero.
    if (span.width == 0) {
        return minimumValue_;
    }
    CGFloat t = (x - bounds().x() - span.leftInset) / span.width;
    if (t > 1) {
        t = 1;
    } else if (!(t > 0)) {  // also a position that is not a number
        t = 0;
    }
    return minimumValue_ + t * (maximumValue_ - minimumValue_);
}

// Off: two stops from the min to the max colour. On: five stops at quarters whose hues step from 0
// to 1, with the min colour's saturation, brightness and alpha, so both ends share one hue.
void GradientSlider::refreshTrackGradient() {
    if (!hasRainbow_) {
        _trackLayer->setColors({minColor_.cgColor(), maxColor_.cgColor()});
        _trackLayer->setLocations(std::vector<double>{0, 1});
        return;
    }
    // Every colour converts here; were one not to, the starting values would give black stops.
    CGFloat hue = 0;
    CGFloat saturation = 0;
    CGFloat brightness = 0;
    CGFloat alpha = 1;
    minColor_.getHue(hue, saturation, brightness, alpha);
    const std::vector<double> stops{0, 0.25, 0.5, 0.75, 1};
    std::vector<coregraphics::Color> colors;
    for (double stop : stops) {
        colors.push_back(Color::withHSBA(stop, saturation, brightness, alpha).cgColor());
    }
    _trackLayer->setColors(std::move(colors));
    _trackLayer->setLocations(stops);
}

// Creates the end layer when the first image arrives, updates contents and size on each later one,
// and removes and drops it when the image is cleared; layout is requested in every case because
// the track span reads these layers.
void GradientSlider::refreshEndImageLayer(const ImageRef& image, LayerRef& endLayer,
                                          Point anchorPoint) {
    if (image) {
        if (!endLayer) {
            endLayer = quartzcore::Layer::create();
            endLayer->setAnchorPoint(anchorPoint);
            layer()->addSublayer(endLayer);
        }
        endLayer->setContents(image);
        endLayer->setBounds(Rect({0, 0}, image->size()));
    } else if (endLayer) {
        endLayer->removeFromSuperlayer();
        endLayer = nullptr;
    }
    layer()->setNeedsLayout();
}

// No intrinsic width; the height is the thumb size.
coregraphics::Size GradientSlider::intrinsicContentSize() const {
    return {noIntrinsicMetric, thumbSize_};
}

// Fixed insets between frame and alignment rectangle: 4 top and bottom, 2 left and right.
coregraphics::EdgeInsets GradientSlider::alignmentRectInsets() const {
    return {4, 2, 4, 2};
}

// Lays out only the view's own layer; other layers naming this view as delegate are ignored.
void GradientSlider::layoutSublayersOfLayer(quartzcore::Layer& layer) {
    if (&layer != this->layer().get()) {
        return;
    }
    const Rect bounds = this->bounds();
    const CGFloat middle = bounds.height() / 2;
    if (_minTrackImageLayer) {
        _minTrackImageLayer->setPosition({0, middle});
    }
    if (_maxTrackImageLayer) {
        _maxTrackImageLayer->setPosition({bounds.width(), middle});
    }
    const TrackSpan span = trackSpan();
    _trackLayer->setBounds(Rect(0, 0, span.width, thickness_));
    _trackLayer->setPosition({span.leftInset + span.width / 2, middle});

    // The icon side is the thumb size less 4, shrunk to the icon's larger dimension when there is
    // one: a 28 thumb with a 16 by 12 icon gives 16; without an icon the disc is 24 and round.
    CGFloat side = thumbSize_ - 4;
    if (thumbIcon_) {
        const coregraphics::Size iconSize = thumbIcon_->size();
        side = std::min(side, std::max(iconSize.width, iconSize.height));
        _thumbIconLayer->setCornerRadius(0);
        _thumbIconLayer->setBackgroundColor(Color::clear().cgColor());
    } else {
        _thumbIconLayer->setCornerRadius(side / 2);
    }
    _thumbIconLayer->setPosition({thumbSize_ / 2, thumbSize_ / 2});
    _thumbIconLayer->setBounds(Rect(0, 0, side, side));
    // Layout always ends by placing the thumb, unanimated, for the new track.
    placeThumbForValue(false);
}

// Tracking starts only on a touch inside a square around the thumb centre, at least 44 points a
// side: a 28 thumb at x 100 accepts x 78 to 122. Returning false refuses the touch.
bool GradientSlider::beginTracking(const uikit::Touch& touch, const uikit::Event* event) {
    Control::beginTracking(touch, event);
    const Point p = touch.locationInView(this);
    const CGFloat side = std::max(thumbSize_, minimumTouchSide);
    const Point thumb = _thumbLayer->position();
    const bool onThumb = Rect(thumb.x - side / 2, thumb.y - side / 2, side, side).contains(p);
    if (onThumb) {
        sendActions(uikit::touchDown);
    }
    return onThumb;
}

// Stores the clamped value but returns the one read from the touch.
CGFloat GradientSlider::trackTouch(const uikit::Touch& touch) {
    const CGFloat v = valueAtTouchX(touch.locationInView(this).x);
    _value = clampedToRange(v);
    placeThumbForValue(false);
    return v;
}

// Each move updates the value and thumb; the value-changed event and the action block (told the
// drag is not finished) fire only when continuous_ is set.
bool GradientSlider::continueTracking(const uikit::Touch& touch, const uikit::Event* event) {
    Control::continueTracking(touch, event);
    const CGFloat v = trackTouch(touch);
    if (continuous_) {
        sendActions(uikit::valueChanged);
        // A copy: the callback may replace itself.
        ActionBlock block = actionBlock_;
        block(*this, v, false);
    }
    return true;
}

// Without a touch the last tracked value stands; the block then gets the stored, clamped value
// with true, and value-changed and touch-up-inside go out together.
void GradientSlider::endTracking(const uikit::Touch* touch, const uikit::Event* event) {
    Control::endTracking(touch, event);
    if (touch != nullptr) {
        trackTouch(*touch);
    }
    ActionBlock block = actionBlock_;
    block(*this, _value, true);
    sendActions(uikit::valueChanged | uikit::touchUpInside);
}

// Registers the slider for decoding and exposes each inspectable property through its setter and
// getter.
foundation::ClassInfo GradientSlider::describeClass() {
    using S = GradientSlider;
    return foundation::ClassBuilder<S>("GradientSlider", "UIControl")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<S>(c); })
        .codesItsOwnKeys()
        .property("hasRainbow", &S::setHasRainbow, &S::hasRainbow)
        .property("minColor", &S::setMinColor, &S::minColor)
        .property("maxColor", &S::setMaxColor, &S::maxColor)
        .property("value", &S::setValue, &S::value)
        .property("minimumValue", &S::setMinimumValue, &S::minimumValue)
        .property("maximumValue", &S::setMaximumValue, &S::maximumValue)
        .property("minimumValueImage", &S::setMinimumValueImage, &S::minimumValueImage)
        .property("maximumValueImage", &S::setMaximumValueImage, &S::maximumValueImage)
        .property("thickness", &S::setThickness, &S::thickness)
        .property("trackBorderColor", &S::setTrackBorderColor, &S::trackBorderColor)
        .property("trackBorderWidth", &S::setTrackBorderWidth, &S::trackBorderWidth)
        .property("thumbIcon", &S::setThumbIcon, &S::thumbIcon)
        .build();
}
