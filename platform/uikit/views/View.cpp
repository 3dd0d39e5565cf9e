/*
 * A view stores its frame, bounds, centre, visibility, clipping, opacity and background colour in
 * its layer and forwards reads and writes to it. It also serves as that layer's delegate. It owns
 * its subviews strongly, points to its superview weakly, and keeps sublayer order matching subview
 * order. Moves in the tree are bracketed by layoutWillMove and layoutDidMove for the layout
 * engine, then followed by didMoveToSuperview and didMoveToWindow. Hit testing and point
 * conversion work through the tree's root.
 */
#include "uikit/views/View.h"

#include <algorithm>
#include <sstream>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"

namespace uikit {

View::View() = default;

View::~View() {
    // Subviews that someone else keeps outlive this tree: their constraints go on in a
    // layout of their own.
    if (endTreeLayout()) {
        for (const auto& subview : subviews_) {
            // The vector itself holds one reference, so a count above one means another owner
            // exists.
            if (subview.use_count() > 1) {
                subview->layoutDidMove();
            }
        }
    }
}

std::shared_ptr<View> View::create(const Rect& frame) {
    return make<View>(frame);
}

void View::initWithFrame(const Rect& frame) {
    // Goes through setFrame so the layout engine hears of the initial frame.
    setFrame(frame);
}

bool View::initWithCoder(const foundation::Coder& coder) {
    applyCodedValues(coder);
    return true;
}

void View::encodeWithCoder(foundation::Coder& coder) const {
    encodeRegisteredValues(coder);
}

void View::setNeedsDisplay() {
    layer()->setNeedsDisplay();
}

void View::setContentMode(ContentMode mode) {
    using quartzcore::ContentsGravity;
    // Indexed by the ContentMode raw value from scaleToFill to bottomRight; value 4 gives center.
    static constexpr ContentsGravity gravities[] = {
        ContentsGravity::resize,
        ContentsGravity::resizeAspect,
        ContentsGravity::resizeAspectFill,
        ContentsGravity::resize,
        ContentsGravity::center,
        ContentsGravity::top,
        ContentsGravity::bottom,
        ContentsGravity::left,
        ContentsGravity::right,
        ContentsGravity::topLeft,
        ContentsGravity::topRight,
        ContentsGravity::bottomLeft,
        ContentsGravity::bottomRight,
    };
    contentMode_ = mode;
    const auto index = static_cast<std::size_t>(mode);
    // A mode past the table is still stored, but it leaves the layer's gravity unchanged.
    if (index < std::size(gravities)) {
        layer()->setContentsGravity(gravities[index]);
    }
}

const std::shared_ptr<quartzcore::Layer>& View::layer() const {
    // The link needs a shared_ptr to this view, which exists only once construction is over.
    if (!layerLinked_) {
        // weak_from_this is empty during construction and for a view that no shared_ptr owns.
        // Until linking succeeds, each call tries again.
        if (auto self = std::const_pointer_cast<foundation::Object>(weak_from_this().lock())) {
            // The view becomes the layer's delegate, which routes drawing, sublayer layout and
            // actions back to it.
            layer_->setDelegate(std::dynamic_pointer_cast<quartzcore::LayerDelegate>(self));
            layerLinked_ = true;
        }
    }
    return layer_;
}

View::Rect View::frame() const {
    return layer()->frame();
}
void View::setFrame(const Rect& frame) {
    // Each geometry setter changes the layer first, then tells layout with layoutFrameChanged.
    layer()->setFrame(frame);
    layoutFrameChanged();
}
View::Rect View::bounds() const {
    return layer()->bounds();
}
void View::setBounds(const Rect& bounds) {
    layer()->setBounds(bounds);
    layoutFrameChanged();
}
View::Point View::center() const {
    return layer()->position();
}
void View::setCenter(const Point& center) {
    layer()->setPosition(center);
    layoutFrameChanged();
}

std::shared_ptr<Window> View::window() const {
    // Walks up the weak superview links and returns the first view that reports itself a window,
    // which can be this view.
    for (const View* view = this; view != nullptr; view = view->superview_.lock().get()) {
        if (auto window = view->asWindow()) {
            return window;
        }
    }
    return nullptr;
}

std::shared_ptr<View> View::hitTest(Point point, const Event* event) {
    // A view that is hidden, has alpha below 0.01, ignores interaction or is missed by the point
    // takes no hit, and neither do its subviews.
    if (isHidden() || alpha() < 0.01 || !isUserInteractionEnabled() || !pointInside(point, event)) {
        return nullptr;
    }
    // Goes from the last subview back to the first, so the frontmost view wins. The point is
    // converted into each subview's coordinates first.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const std::shared_ptr<View> subview = *it;  // a hit test must not lose the view
        if (auto hit = subview->hitTest(subview->convertPointFromView(point, this), event)) {
            return hit;
        }
    }
    // No subview took the point, so this view is the hit.
    return std::static_pointer_cast<View>(shared_from_this());
}

bool View::pointInside(Point point, const Event*) const {
    return bounds().contains(point);
}

std::shared_ptr<Window> View::asWindow() const {
    return nullptr;
}

bool View::isDescendantOfView(const View& view) const {
    for (const View* v = this; v != nullptr; v = v->superview_.lock().get()) {
        if (v == &view) {
            return true;
        }
    }
    return false;
}

View::Point View::convertPointToRoot(Point point) const {
    const View* view = this;
    // Each step up adds the frame origin and removes the bounds origin. With frame origin (10, 20)
    // and bounds origin (0, 5), the point (3, 3) becomes (13, 18) in the parent.
    while (auto parent = view->superview()) {
        const Rect frame = view->frame();
        const Rect bounds = view->bounds();
        point = {point.x - bounds.x() + frame.x(), point.y - bounds.y() + frame.y()};
        view = parent.get();
    }
    return point;
}

View::Point View::convertPointFromRoot(Point point) const {
    // Recurses to the root first, then undoes each step on the way down, which is the inverse of
    // convertPointToRoot.
    if (auto parent = superview()) {
        point = parent->convertPointFromRoot(point);
        const Rect frame = this->frame();
        const Rect bounds = this->bounds();
        point = {point.x - frame.x() + bounds.x(), point.y - frame.y() + bounds.y()};
    }
    return point;
}

View::Point View::convertPointToView(Point point, const View* view) const {
    const Point inRoot = convertPointToRoot(point);
    // A null view means root coordinates. Any two views convert through their roots.
    return view != nullptr ? view->convertPointFromRoot(inRoot) : inRoot;
}

View::Point View::convertPointFromView(Point point, const View* view) const {
    return convertPointFromRoot(view != nullptr ? view->convertPointToRoot(point) : point);
}

void View::addSubview(const std::shared_ptr<View>& view) {
    insertSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    // Refuses null and any view that this one is inside or equal to, since adding it would make a
    // cycle.
    if (!view || isDescendantOfView(*view)) {
        return;
    }
    std::shared_ptr<View> keep = view;  // the old superview may hold the only strong reference
    const std::shared_ptr<Window> oldWindow = view->window();
    // When the superview stays the same, only the order changes. No layout move or superview
    // callback is sent.
    const bool sameSuperview = view->superview().get() == this;
    if (sameSuperview) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        // Removing an earlier entry shifts later positions down by one. For [A, B, C], moving A to
        // index 3 becomes index 2, which gives [B, C, A].
        if (static_cast<std::size_t>(it - subviews_.begin()) < index) {
            --index;
        }
        subviews_.erase(it);
    } else {
        view->layoutWillMove();
        if (auto old = view->superview()) {
            std::erase(old->subviews_, view);
        }
    }
    // Out-of-range indices append.
    index = std::min(index, subviews_.size());

    // The subview's layer goes just below the layer of the subview it is placed under, so
    // that layers the view holds of its own keep their places.
    const auto& sublayers = layer()->sublayers();
    // Placed last by default, or at the position of the layer of the subview that currently holds
    // the index.
    std::size_t layerIndex = sublayers.size();
    if (index < subviews_.size()) {
        auto above = std::find(sublayers.begin(), sublayers.end(), subviews_[index]->layer());
        layerIndex = static_cast<std::size_t>(above - sublayers.begin());
    }
    layer()->insertSublayer(view->layer(), layerIndex);
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->superview_ = sharedAs<View>();

    if (!sameSuperview) {
        view->layoutDidMove();
        view->didMoveToSuperview();
    }
    // Compared with the window before the move, so a reorder inside the same window sends nothing.
    if (view->window() != oldWindow) {
        view->notifyDidMoveToWindow();
    }
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    if (view && view->superview().get() == this) {
        // addSubview's same-superview path moves the view to the end. Views of other superviews
        // are ignored.
        addSubview(view);
    }
}

void View::removeFromSuperview() {
    auto parent = superview();
    if (!parent) {
        return;
    }
    std::shared_ptr<View> self = sharedAs<View>();  // removal may drop the last strong reference
    const std::shared_ptr<Window> oldWindow = window();
    // The layout engine is told before and after the unlink. The callbacks come last, and the
    // window notice only when the view had a window.
    layoutWillMove();
    std::erase(parent->subviews_, self);
    layer()->removeFromSuperlayer();
    superview_.reset();
    layoutDidMove();
    didMoveToSuperview();
    if (oldWindow) {
        notifyDidMoveToWindow();
    }
}

void View::notifyDidMoveToWindow() {
    didMoveToWindow();
    // Iterates over a copy, so a callback that edits the subviews cannot invalidate the loop.
    std::vector<std::shared_ptr<View>> subviews = subviews_;
    for (const auto& subview : subviews) {
        subview->notifyDidMoveToWindow();
    }
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Searches depth-first, this view first, then subviews in order. The first match wins.
    if (tag_ == tag) {
        return sharedAs<View>();
    }
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

bool View::isHidden() const {
    return layer()->isHidden();
}
void View::setHidden(bool hidden) {
    layer()->setHidden(hidden);
}

View::CGFloat View::alpha() const {
    return alpha_;
}

void View::setAlpha(CGFloat alpha) {
    // The view keeps the exact value; the layer gets it narrowed to float.
    alpha_ = alpha;
    layer()->setOpacity(static_cast<float>(alpha));
}

std::optional<Color> View::backgroundColor() const {
    const auto& color = layer()->backgroundColor();
    // No layer colour reads back as none, and none clears the layer's colour.
    return color ? std::optional<Color>(Color(*color)) : std::nullopt;
}

void View::setBackgroundColor(const std::optional<Color>& color) {
    layer()->setBackgroundColor(color ? std::optional(color->cgColor()) : std::nullopt);
}

bool View::clipsToBounds() const {
    return layer()->masksToBounds();
}
void View::setClipsToBounds(bool clips) {
    layer()->setMasksToBounds(clips);
}

void View::setAccessibilityIdentifier(std::string identifier) {
    accessibilityIdentifier_ = std::move(identifier);
}

// Gives an empty weak pointer when no shared_ptr owns the view.
std::weak_ptr<View> View::weakView() const {
    return std::const_pointer_cast<View>(
        std::static_pointer_cast<const View>(weak_from_this().lock()));
}

LayoutXAxisAnchor View::leadingAnchor() const {
    // Each anchor pairs this view, held weakly, with one layout attribute.
    return {weakView(), LayoutAttribute::leading};
}
LayoutXAxisAnchor View::trailingAnchor() const {
    return {weakView(), LayoutAttribute::trailing};
}
LayoutXAxisAnchor View::leftAnchor() const {
    return {weakView(), LayoutAttribute::left};
}
LayoutXAxisAnchor View::rightAnchor() const {
    return {weakView(), LayoutAttribute::right};
}
LayoutXAxisAnchor View::centerXAnchor() const {
    return {weakView(), LayoutAttribute::centerX};
}
LayoutYAxisAnchor View::topAnchor() const {
    return {weakView(), LayoutAttribute::top};
}
LayoutYAxisAnchor View::bottomAnchor() const {
    return {weakView(), LayoutAttribute::bottom};
}
LayoutYAxisAnchor View::centerYAnchor() const {
    return {weakView(), LayoutAttribute::centerY};
}
LayoutDimension View::widthAnchor() const {
    return {weakView(), LayoutAttribute::width};
}
LayoutDimension View::heightAnchor() const {
    return {weakView(), LayoutAttribute::height};
}

void View::setNeedsLayout() {
    layer()->setNeedsLayout();
}
void View::layoutIfNeeded() {
    // Constraints for the tree are solved first. The layer's layout pass then reaches
    // layoutSubviews through layoutSublayersOfLayer.
    layoutTreeIfNeeded();
    layer()->layoutIfNeeded();
}
void View::layoutSubviews() {}

coregraphics::Size View::intrinsicContentSize() const {
    // No intrinsic size on either axis; subclasses with content override it.
    return {noIntrinsicMetric, noIntrinsicMetric};
}

coregraphics::EdgeInsets View::alignmentRectInsets() const {
    return {};
}

std::shared_ptr<LayoutItem> View::layoutSuperitem() const {
    // The layout hierarchy follows the view tree: superview up, subviews down.
    return superview();
}

void View::forEachLayoutSubitem(const std::function<void(LayoutItem&)>& visit) const {
    for (const auto& subview : subviews_) {
        visit(*subview);
    }
}

View::Rect View::layoutFrame() const {
    return frame();
}

void View::setLayoutFrame(const Rect& frame) {
    setFrame(frame);
}

std::string View::layoutDescription() const {
    std::ostringstream text;
    // Class name, a colon and the view's address, which is unique among live views.
    text << className() << ':' << static_cast<const void*>(this);
    return text.str();
}
void View::awakeFromNib() {}
void View::didMoveToSuperview() {}
void View::didMoveToWindow() {}

void View::setViewController(const std::shared_ptr<Responder>& controller) {
    viewController_ = controller;
}

std::shared_ptr<Responder> View::nextResponder() const {
    // A view's controller comes before its superview in the responder chain.
    if (auto controller = viewController()) {
        return controller;
    }
    return superview();
}

void View::layoutSublayersOfLayer(quartzcore::Layer& layer) {
    // Only this view's own layer triggers layoutSubviews. Other layers delegated to the view are
    // ignored.
    if (&layer == layer_.get()) {
        layoutSubviews();
    }
}

quartzcore::LayerAction View::actionForLayer(const quartzcore::Layer&, std::string_view) {
    // Layer changes made through a view apply without implicit animation.
    return quartzcore::LayerAction::none;
}

// Registers "UIView" under "UIResponder" with a coder constructor. contentMode accepts values from
// scaleToFill through bottomRight, and each property uses the same setter as calls from code.
foundation::ClassInfo View::describeClass() {
    return foundation::ClassBuilder<View>("UIView", "UIResponder")
        .withCoder([](foundation::Coder& c) { return makeWithCoder<View>(c); })
        .property("frame", &View::setFrame, &View::frame)
        .property("bounds", &View::setBounds, &View::bounds)
        .property("center", &View::setCenter, &View::center)
        .property("backgroundColor", &View::setBackgroundColor, &View::backgroundColor)
        .property("tag", &View::setTag, &View::tag)
        .property("alpha", &View::setAlpha, &View::alpha)
        .enumeration("contentMode", &View::setContentMode, &View::contentMode,
                     ContentMode::scaleToFill, ContentMode::bottomRight)
        .property("accessibilityIdentifier", &View::setAccessibilityIdentifier,
                  &View::accessibilityIdentifier)
        .property("accessibilityLabel", &View::setAccessibilityLabel, &View::accessibilityLabel)
        .property("hidden", &View::setHidden, &View::isHidden)
        .property("userInteractionEnabled", &View::setUserInteractionEnabled,
                  &View::isUserInteractionEnabled)
        .property("clipsToBounds", &View::setClipsToBounds, &View::clipsToBounds)
        .property("translatesAutoresizingMaskIntoConstraints",
                  &View::setTranslatesAutoresizingMaskIntoConstraints,
                  &View::translatesAutoresizingMaskIntoConstraints)
        .build();
}

}  // namespace uikit
