#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coregraphics/Color.h"
#include "coregraphics/Geometry.h"
#include "coregraphics/RectCorners.h"
#include "foundation/objects/Object.h"
#include "quartzcore/AnimatedValue.h"
#include "quartzcore/ContentsGravity.h"
#include "quartzcore/LayerAnimation.h"
#include "quartzcore/LayerDamage.h"
#include "quartzcore/LayerDelegate.h"

namespace coregraphics {
class Context;
}

namespace quartzcore {

class Layer;
using CornerMask = coregraphics::RectCorners;
using LayerRef = std::shared_ptr<Layer>;

// A rectangle of content in a tree of layers. The layer owns its sublayers; its superlayer and
// delegate are weak. Geometry: `frame` is derived from `bounds`, `position` and `anchorPoint`
// (the position is where the anchor point of the bounds sits in the superlayer); setting the
// frame sets the position and the bounds size. Non-finite geometry is refused: the layer keeps
// its current value.
//
// As on the platform, the border and shadow colours start opaque black (a shadow shows only once
// its opacity is above 0).
//
// Implicit animations: setting an animatable property records an animation under the property's
// key path (see animationKeys()) unless the current transaction disables actions or the delegate
// answers LayerAction::none (a view does for its backing layer). As on the platform, setting a
// value equal to the current one still records one; a frame change records "position" and
// "bounds". An animation runs for the transaction's duration from the moment of the change
// (currentMediaTime()), from the value the layer showed then (so a change in the middle of an
// animation goes on from where it was) to the model value. The model value changes at once:
// only what is drawn (render::presentationValues) moves. A renderer removes animations once it
// has drawn their end.
class Layer : public foundation::Object {
  public:
    using CGFloat = coregraphics::CGFloat;
    using Color = coregraphics::Color;
    using Point = coregraphics::Point;
    using Rect = coregraphics::Rect;
    using Size = coregraphics::Size;

    Layer() = default;
    static std::shared_ptr<Layer> create();

    // Geometry.
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    const Point& position() const { return position_; }
    void setPosition(const Point& position);
    const Point& anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(const Point& anchorPoint);

    // Appearance.
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const std::optional<Color>& color);
    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius);
    // Which corners the corner radius rounds (all by default).
    CornerMask maskedCorners() const { return maskedCorners_; }
    void setMaskedCorners(CornerMask corners);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    const std::optional<Color>& borderColor() const { return borderColor_; }
    void setBorderColor(const std::optional<Color>& color);
    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width);
    const std::optional<Color>& shadowColor() const { return shadowColor_; }
    void setShadowColor(const std::optional<Color>& color);
    const Size& shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(const Size& offset);
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity);
    CGFloat shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(CGFloat radius);
    // A scale about the anchor point applied to everything the layer draws (key path
    // "transform.scale"). The frame stays the unscaled one, as hit tests and layout read it.
    // Non-finite scales are refused.
    CGFloat transformScale() const { return transformScale_; }
    void setTransformScale(CGFloat scale);
    float opacity() const { return opacity_; }
    void setOpacity(float opacity);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    // What the layer shows (an image's bitmap), or null.
    const foundation::ObjectRef& contents() const { return contents_; }
    void setContents(foundation::ObjectRef contents);
    // How the contents bitmap fills the bounds.
    ContentsGravity contentsGravity() const { return contentsGravity_; }
    void setContentsGravity(ContentsGravity gravity);
    const std::string& name() const { return name_; }
    void setName(std::string name);

    // Drawing. setNeedsDisplay says that what the layer draws itself is out of date, so the
    // next frame redraws its area; drawInContext draws it, in the layer's bounds coordinates,
    // by asking the delegate.
    void setNeedsDisplay();
    virtual void drawInContext(coregraphics::Context& context);
    // What renderers keep between frames (see LayerDamage). Every change to the layer or its
    // sublayers marks it.
    LayerDamage& damage() { return damage_; }
    const LayerDamage& damage() const { return damage_; }

    // The tree. Adding a layer takes it from its old superlayer first; adding a layer to itself
    // or to one of its own sublayers is refused, as it would make a cycle.
    const std::vector<LayerRef>& sublayers() const { return sublayers_; }
    std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
    void addSublayer(const LayerRef& layer);
    // An index past the end adds the layer on top.
    void insertSublayer(const LayerRef& layer, std::size_t index);
    void removeFromSuperlayer();

    std::shared_ptr<LayerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LayerDelegate> delegate);

    // Layout. A change of the bounds' size marks the layer as needing layout.
    void setNeedsLayout() { needsLayout_ = true; }
    bool needsLayout() const { return needsLayout_; }
    // Lays out this layer when it needs it, then its sublayers that need it.
    void layoutIfNeeded();
    // Asks the delegate to lay out the sublayers; subclasses may lay them out themselves.
    virtual void layoutSublayers();

    // Adds an animation of one property from a value of the caller's choice, replacing the
    // one running for its key; the property's model value is where it ends.
    void addAnimation(LayerAnimation animation);
    // Recorded implicit animations, in the order they were added, and their key paths.
    const std::vector<LayerAnimation>& animations() const { return animations_; }
    std::vector<std::string> animationKeys() const;
    const LayerAnimation* animationForKey(std::string_view key) const;
    bool hasAnimationForKey(std::string_view key) const;
    void removeAnimationForKey(std::string_view key);
    void removeAllAnimations();
    // Whether this layer or one below it has an animation under way at `mediaTime`: while one
    // has, its frames differ from moment to moment. A renderer that drew a frame at a time
    // asks with that same time whether to draw another.
    bool hasRunningAnimations(double mediaTime) const;
    // Removes this layer's animations that are over at `mediaTime`, and gives their didFinish
    // handlers for the caller to run once it is done with the tree.
    std::vector<std::function<void()>> removeFinishedAnimations(double mediaTime);
    // What the property `key`, whose model value is `modelValue`, shows at `mediaTime`.
    template <class T>
    T presentationValue(std::string_view key, const T& modelValue, double mediaTime) const {
        const LayerAnimation* animation = animationForKey(key);
        if (animation == nullptr) {
            return modelValue;
        }
        return std::get<T>(animation->valueAt(mediaTime, AnimatedValue(modelValue)));
    }

  protected:
    // Called before an animatable property changes, with its model value before the change
    // (none for properties that change in one step); records the implicit animation when the
    // transaction and the delegate allow it.
    void willChangeAnimatable(std::string_view key, const AnimatedValue& oldValue = {});

  private:
    void markChanged();
    void markDescendantChanged();
    bool isAncestorOrSelf(const Layer* layer) const;
    void detachFromSuperlayer();

    Rect bounds_;
    Point position_;
    Point anchorPoint_{0.5, 0.5};
    std::optional<Color> backgroundColor_;
    CGFloat cornerRadius_ = 0;
    CornerMask maskedCorners_ = CornerMask::all;
    bool masksToBounds_ = false;
    std::optional<Color> borderColor_ = Color{0, 0, 0, 1};
    CGFloat borderWidth_ = 0;
    std::optional<Color> shadowColor_ = Color{0, 0, 0, 1};
    Size shadowOffset_{0, -3};
    float shadowOpacity_ = 0;
    CGFloat shadowRadius_ = 3;
    CGFloat transformScale_ = 1;
    float opacity_ = 1;
    bool hidden_ = false;
    foundation::ObjectRef contents_;
    ContentsGravity contentsGravity_ = ContentsGravity::resize;
    std::string name_;
    LayerDamage damage_;

    std::vector<LayerRef> sublayers_;
    std::weak_ptr<Layer> superlayer_;
    std::weak_ptr<LayerDelegate> delegate_;
    bool needsLayout_ = false;
    std::vector<LayerAnimation> animations_;
};

}  // namespace quartzcore
