#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "foundation/objects/ClassInfo.h"
#include "quartzcore/GradientLayer.h"
#include "quartzcore/Layer.h"
#include "uikit/controls/Control.h"
#include "uikit/views/Color.h"
#include "uikit/views/Image.h"

// A horizontal slider drawn entirely with layers: a gradient track (minColor to maxColor, or a
// rainbow of five hues), a round white thumb carrying an inner dot or icon, and optional images
// at the ends of the track. Dragging the thumb maps the finger to a value between minimumValue
// and maximumValue, sends control events and calls actionBlock. The slider has no subviews: it
// lays its layers out in its own layer-layout hook.
//
// The thumb jumps without animation while tracking and at layout; writing `value` keeps the
// thumb's implicit animation.
//
// Numbers that are not finite are refused by every setter (the old value stays), so no such
// number reaches a layer. With minimumValue equal to maximumValue the thumb sits at the left end
// of its travel, and a touch on a track of zero width gives minimumValue.
//
// The underscore members are open to hosts: the event form colours the thumb through
// _thumbIconLayer.
class GradientSlider : public uikit::Control {
  public:
    using CGFloat = coregraphics::CGFloat;
    using ImageRef = std::shared_ptr<uikit::Image>;
    using LayerRef = quartzcore::LayerRef;
    // Called with the slider, the value and whether the touch has ended.
    using ActionBlock = std::function<void(GradientSlider& slider, CGFloat value, bool finished)>;

    static std::shared_ptr<GradientSlider> create(const Rect& frame = {});
    static foundation::ClassInfo describeClass();

    bool hasRainbow() const { return hasRainbow_; }
    void setHasRainbow(bool hasRainbow);
    // In rainbow mode only minColor's saturation, brightness and alpha count.
    const uikit::Color& minColor() const { return minColor_; }
    void setMinColor(const uikit::Color& color);
    const uikit::Color& maxColor() const { return maxColor_; }
    void setMaxColor(const uikit::Color& color);
    // Changing the range neither clamps the value nor moves the thumb: the next layout does.
    CGFloat minimumValue() const { return minimumValue_; }
    void setMinimumValue(CGFloat minimumValue);
    CGFloat maximumValue() const { return maximumValue_; }
    void setMaximumValue(CGFloat maximumValue);
    // Images left and right of the track; each takes its width plus 13 points off the track.
    const ImageRef& minimumValueImage() const { return minimumValueImage_; }
    void setMinimumValueImage(ImageRef image);
    const ImageRef& maximumValueImage() const { return maximumValueImage_; }
    void setMaximumValueImage(ImageRef image);
    // When false, nothing is sent while dragging, only when the touch ends.
    bool continuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }
    const ActionBlock& actionBlock() const { return actionBlock_; }
    void setActionBlock(ActionBlock block);
    // The track's height.
    CGFloat thickness() const { return thickness_; }
    void setThickness(CGFloat thickness);
    // The thumb's travel, the inner layer, the touch square and the intrinsic height follow it;
    // the thumb layer itself stays 28 by 28.
    CGFloat thumbSize() const { return thumbSize_; }
    void setThumbSize(CGFloat thumbSize);
    // Shown in the inner layer at once; its size and look follow at the next layout.
    const ImageRef& thumbIcon() const { return thumbIcon_; }
    void setThumbIcon(ImageRef icon);

    CGFloat value() const { return _value; }
    // Clamps to at most maximumValue, then to at least minimumValue, and moves the thumb.
    void setValue(CGFloat value);
    std::optional<uikit::Color> trackBorderColor() const;
    void setTrackBorderColor(const std::optional<uikit::Color>& color);
    CGFloat trackBorderWidth() const;
    void setTrackBorderWidth(CGFloat width);

    virtual void installSliderLayers();
    virtual void placeThumbForValue(bool animated);
    // The value under a horizontal position in the slider's coordinates.
    virtual CGFloat valueAtTouchX(CGFloat x) const;
    // Rebuilds the track's colours; hosts call it after changing colours themselves.
    virtual void refreshTrackGradient();

    coregraphics::Size intrinsicContentSize() const override;
    coregraphics::EdgeInsets alignmentRectInsets() const override;
    void layoutSublayersOfLayer(quartzcore::Layer& layer) override;
    bool beginTracking(const uikit::Touch& touch, const uikit::Event* event) override;
    bool continueTracking(const uikit::Touch& touch, const uikit::Event* event) override;
    void endTracking(const uikit::Touch* touch, const uikit::Event* event) override;
    // Writes "minColor", "maxColor", "value", "minimumValue", "maximumValue",
    // "minimumValueImage", "maximumValueImage", "thickness" and "thumbIcon" after the
    // control's keys. The rainbow flag, continuous, thumbSize, the callback and the track
    // border are not archived.
    void encodeWithCoder(foundation::Coder& coder) const override;

    CGFloat _value = 0;
    LayerRef _thumbLayer = buildThumbLayer();
    std::shared_ptr<quartzcore::GradientLayer> _trackLayer = buildTrackLayer();
    // Present only while the end's image is set.
    LayerRef _minTrackImageLayer;
    LayerRef _maxTrackImageLayer;
    LayerRef _thumbIconLayer = buildThumbIconLayer();

  protected:
    void initWithFrame(const Rect& frame) override;
    // Decoded values are stored without their setters' effects: the track keeps its colours
    // and no end-image layer is made until the property is next set. Only the value goes
    // through its setter, after the range, so it is clamped and the thumb placed.
    bool initWithCoder(const foundation::Coder& coder) override;

  private:
    // The track's span in the slider: the same for layout and for touches.
    struct TrackSpan {
        CGFloat leftInset;
        CGFloat width;
    };

    static LayerRef buildThumbLayer();
    static std::shared_ptr<quartzcore::GradientLayer> buildTrackLayer();
    static LayerRef buildThumbIconLayer();

    TrackSpan trackSpan() const;
    CGFloat clampedToRange(CGFloat value) const;
    // Moves the value to the touch and places the thumb at once.
    CGFloat trackTouch(const uikit::Touch& touch);
    void refreshEndImageLayer(const ImageRef& image, LayerRef& endLayer,
                              coregraphics::Point anchorPoint);

    bool hasRainbow_ = false;
    uikit::Color minColor_ = uikit::Color::blue();
    uikit::Color maxColor_ = uikit::Color::orange();
    CGFloat minimumValue_ = 0;
    CGFloat maximumValue_ = 1;
    ImageRef minimumValueImage_;
    ImageRef maximumValueImage_;
    bool continuous_ = true;
    ActionBlock actionBlock_ = [](GradientSlider&, CGFloat, bool) {};
    CGFloat thickness_ = 2;
    CGFloat thumbSize_ = 28;
    ImageRef thumbIcon_;
};
