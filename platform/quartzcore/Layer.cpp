/*
 * Holds one layer's model values, its place in a layer tree and its implicit animations. Each
 * animatable setter calls willChangeAnimatable, which marks the layer changed and its ancestors as
 * having a changed descendant, and may record an animation keyed by the property's path that
 * replaces an earlier one for that path. Tree edits go through insertSublayer and
 * detachFromSuperlayer, which keep the strong sublayer list and the weak superlayer link in step
 * and add removed areas to the parent's damage.
 */
#include "quartzcore/Layer.h"

#include <algorithm>
#include <cmath>

#include "quartzcore/MediaTime.h"
#include "quartzcore/Transaction.h"

namespace quartzcore {

namespace {

// Geometry setters refuse values with a NaN or infinite component, so such input leaves the layer
// unchanged and records no animation.
bool isFinite(const coregraphics::Point& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool isFinite(const coregraphics::Rect& r) {
    return isFinite(r.origin) && std::isfinite(r.size.width) && std::isfinite(r.size.height);
}

}  // namespace

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

// The origin puts the anchor point of the bounds at position: position (100, 50), anchor (0.5,
// 0.5) and a 40 by 20 bounds give the frame (80, 40, 40, 20).
Layer::Rect Layer::frame() const {
    return Rect(position_.x - anchorPoint_.x * bounds_.size.width,
                position_.y - anchorPoint_.y * bounds_.size.height, bounds_.size.width,
                bounds_.size.height);
}

// Inverse of frame(): frame (80, 40, 40, 20) with anchor (0.5, 0.5) gives position (100, 50). The
// bounds keep their origin and take the frame's size, so one call records two animations.
void Layer::setFrame(const Rect& frame) {
    if (!isFinite(frame)) {
        return;
    }
    setPosition({frame.origin.x + anchorPoint_.x * frame.size.width,
                 frame.origin.y + anchorPoint_.y * frame.size.height});
    setBounds(Rect(bounds_.origin, frame.size));
}

void Layer::setBounds(const Rect& bounds) {
    if (!isFinite(bounds)) {
        return;
    }
    willChangeAnimatable("bounds", bounds_);
    // Only a change of size needs layout; moving just the bounds origin does not.
    if (bounds.size != bounds_.size) {
        needsLayout_ = true;
    }
    bounds_ = bounds;
}

void Layer::setPosition(const Point& position) {
    if (!isFinite(position)) {
        return;
    }
    willChangeAnimatable("position", position_);
    position_ = position;
}

void Layer::setAnchorPoint(const Point& anchorPoint) {
    if (!isFinite(anchorPoint)) {
        return;
    }
    willChangeAnimatable("anchorPoint");
    anchorPoint_ = anchorPoint;
}

void Layer::setBackgroundColor(const std::optional<Color>& color) {
    willChangeAnimatable("backgroundColor", backgroundColor_);
    backgroundColor_ = color;
}

void Layer::setCornerRadius(CGFloat radius) {
    willChangeAnimatable("cornerRadius", cornerRadius_);
    cornerRadius_ = radius;
}

void Layer::setMaskedCorners(CornerMask corners) {
    willChangeAnimatable("maskedCorners");
    maskedCorners_ = corners;
}

void Layer::setMasksToBounds(bool masks) {
    willChangeAnimatable("masksToBounds");
    masksToBounds_ = masks;
}

void Layer::setBorderColor(const std::optional<Color>& color) {
    willChangeAnimatable("borderColor", borderColor_);
    borderColor_ = color;
}

void Layer::setBorderWidth(CGFloat width) {
    willChangeAnimatable("borderWidth", borderWidth_);
    borderWidth_ = width;
}

void Layer::setShadowColor(const std::optional<Color>& color) {
    willChangeAnimatable("shadowColor", shadowColor_);
    shadowColor_ = color;
}

void Layer::setShadowOffset(const Size& offset) {
    willChangeAnimatable("shadowOffset", shadowOffset_);
    shadowOffset_ = offset;
}

void Layer::setShadowOpacity(float opacity) {
    willChangeAnimatable("shadowOpacity", double{shadowOpacity_});
    shadowOpacity_ = opacity;
}

void Layer::setShadowRadius(CGFloat radius) {
    willChangeAnimatable("shadowRadius", shadowRadius_);
    shadowRadius_ = radius;
}

void Layer::setTransformScale(CGFloat scale) {
    if (!std::isfinite(scale)) {
        return;
    }
    willChangeAnimatable("transform.scale", transformScale_);
    transformScale_ = scale;
}

void Layer::setOpacity(float opacity) {
    willChangeAnimatable("opacity", double{opacity_});
    opacity_ = opacity;
}

void Layer::setHidden(bool hidden) {
    willChangeAnimatable("hidden");
    hidden_ = hidden;
}

void Layer::setContents(foundation::ObjectRef contents) {
    willChangeAnimatable("contents");
    contents_ = std::move(contents);
}

void Layer::setContentsGravity(ContentsGravity gravity) {
    willChangeAnimatable("contentsGravity");
    contentsGravity_ = gravity;
}

void Layer::setNeedsDisplay() {
    markChanged();
}

void Layer::drawInContext(coregraphics::Context& context) {
    if (auto d = delegate()) {
        d->drawLayer(*this, context);
    }
}

void Layer::markChanged() {
    damage_.changed = true;
    if (auto parent = superlayer_.lock()) {
        parent->markDescendantChanged();
    }
}

void Layer::markDescendantChanged() {
    // Stops at the first layer already marked: that layer's ancestors were marked by the walk that
    // marked it, so going further would change nothing.
    for (Layer* l = this; l != nullptr && !l->damage_.descendantChanged;
         l = l->superlayer_.lock().get()) {
        l->damage_.descendantChanged = true;
    }
}

void Layer::setName(std::string name) {
    name_ = std::move(name);
}

bool Layer::isAncestorOrSelf(const Layer* layer) const {
    for (const Layer* l = this; l != nullptr; l = l->superlayer_.lock().get()) {
        if (l == layer) {
            return true;
        }
    }
    return false;
}

void Layer::addSublayer(const LayerRef& layer) {
    insertSublayer(layer, sublayers_.size());
}

void Layer::insertSublayer(const LayerRef& layer, std::size_t index) {
    // A null layer, this layer or one of its ancestors is refused, since adding it would make a
    // cycle in the tree.
    if (!layer || isAncestorOrSelf(layer.get())) {
        return;
    }
    LayerRef keep = layer;  // the old superlayer may hold the only strong reference
    // When moving within the same parent, the removal shifts later entries down, so an index past
    // the layer's old slot is lowered by one: with [A, B, C], inserting A at 3 becomes index 2,
    // giving [B, C, A].
    if (layer->superlayer().get() == this) {
        auto it = std::find(sublayers_.begin(), sublayers_.end(), layer);
        if (static_cast<std::size_t>(it - sublayers_.begin()) < index) {
            --index;
        }
    }
    layer->detachFromSuperlayer();
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), layer);
    // Marking the child also marks this layer and its ancestors as having a changed descendant.
    layer->superlayer_ = sharedAs<Layer>();
    layer->markChanged();
}

void Layer::removeFromSuperlayer() {
    LayerRef self = sharedAs<Layer>();  // removal may drop the last strong reference
    detachFromSuperlayer();
}

void Layer::detachFromSuperlayer() {
    if (auto parent = superlayer_.lock()) {
        std::erase_if(parent->sublayers_, [this](const LayerRef& l) { return l.get() == this; });
        // The area the layer covered shows whatever was under it from the next frame on.
        if (damage_.drawnArea) {
            // Several removals before the next frame add up into one union rectangle.
            parent->damage_.lostArea =
                parent->damage_.lostArea ? unionRect(*parent->damage_.lostArea, *damage_.drawnArea)
                                         : *damage_.drawnArea;
        }
        parent->markDescendantChanged();
    }
    superlayer_.reset();
}

void Layer::setDelegate(std::weak_ptr<LayerDelegate> delegate) {
    delegate_ = std::move(delegate);
}

void Layer::layoutIfNeeded() {
    // The flag is cleared before layoutSublayers runs, so a setNeedsLayout made during layout
    // stays set for the next pass.
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSublayers();
    }
    // Layout may change the list; walk a copy.
    std::vector<LayerRef> sublayers = sublayers_;
    for (const LayerRef& sublayer : sublayers) {
        sublayer->layoutIfNeeded();
    }
}

void Layer::layoutSublayers() {
    if (auto d = delegate()) {
        d->layoutSublayersOfLayer(*this);
    }
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    keys.reserve(animations_.size());
    for (const LayerAnimation& animation : animations_) {
        keys.push_back(animation.keyPath);
    }
    return keys;
}

const LayerAnimation* Layer::animationForKey(std::string_view key) const {
    auto it = std::find_if(animations_.begin(), animations_.end(),
                           [key](const LayerAnimation& a) { return a.keyPath == key; });
    return it == animations_.end() ? nullptr : &*it;
}

bool Layer::hasAnimationForKey(std::string_view key) const {
    return animationForKey(key) != nullptr;
}

void Layer::removeAnimationForKey(std::string_view key) {
    if (std::erase_if(animations_, [key](const LayerAnimation& a) { return a.keyPath == key; })) {
        markChanged();  // what shows jumps to the model value
    }
}

void Layer::removeAllAnimations() {
    if (!animations_.empty()) {
        animations_.clear();
        markChanged();
    }
}

// Checks this layer first, then each subtree depth first, stopping at the first running animation
// found.
bool Layer::hasRunningAnimations(double mediaTime) const {
    if (std::any_of(animations_.begin(), animations_.end(),
                    [mediaTime](const LayerAnimation& a) { return a.isRunning(mediaTime); })) {
        return true;
    }
    return std::any_of(sublayers_.begin(), sublayers_.end(), [mediaTime](const LayerRef& l) {
        return l->hasRunningAnimations(mediaTime);
    });
}

std::vector<std::function<void()>> Layer::removeFinishedAnimations(double mediaTime) {
    std::vector<std::function<void()>> finished;
    std::erase_if(animations_, [&](LayerAnimation& a) {
        // Kept while mediaTime is before beginTime + duration: with begin 10 and duration 0.25, a
        // check at 10.25 removes it.
        if (mediaTime < a.beginTime + a.duration) {
            return false;
        }
        // Handlers are moved out rather than run here, so running them cannot touch animations_
        // while it is being erased.
        if (a.didFinish) {
            finished.push_back(std::move(a.didFinish));
        }
        return true;
    });
    return finished;
}

void Layer::addAnimation(LayerAnimation animation) {
    // Marks first, then erases any animation with the same key path, so at most one stays per key
    // and the new one comes last.
    markChanged();
    const std::string key = animation.keyPath;
    std::erase_if(animations_, [&key](const LayerAnimation& a) { return a.keyPath == key; });
    animations_.push_back(std::move(animation));
}

void Layer::willChangeAnimatable(std::string_view key, const AnimatedValue& oldValue) {
    // The layer is marked even when no animation is recorded, so renderers redraw the new model
    // value.
    markChanged();
    if (Transaction::disableActions()) {
        return;
    }
    // A delegate answering LayerAction::none turns off the animation for this key; a layer without
    // a delegate animates unless the transaction disables actions.
    if (auto d = delegate(); d && d->actionForLayer(*this, key) == LayerAction::none) {
        return;
    }
    LayerAnimation animation;
    animation.keyPath = key;
    animation.beginTime = currentMediaTime();
    animation.duration = Transaction::animationDuration();
    // A change in the middle of an animation starts from what shows now, not from the old
    // model value, so the motion has no jump.
    const LayerAnimation* running = animationForKey(key);
    // For a position running from 0 to 100 and halfway through its eased progress, the new
    // animation starts at 50, not at the model value 100; it is read before addAnimation replaces
    // it.
    animation.fromValue = running ? running->valueAt(animation.beginTime, oldValue) : oldValue;
    // A new animation for a key replaces the one already running for it.
    addAnimation(std::move(animation));
}

}  // namespace quartzcore
