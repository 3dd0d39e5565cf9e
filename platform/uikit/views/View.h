#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coregraphics/Geometry.h"
#include "foundation/objects/Coder.h"
#include "quartzcore/Layer.h"
#include "quartzcore/LayerDelegate.h"
#include "uikit/constraints/LayoutAttribute.h"
#include "uikit/constraints/LayoutDimension.h"
#include "uikit/constraints/LayoutItem.h"
#include "uikit/constraints/LayoutXAxisAnchor.h"
#include "uikit/constraints/LayoutYAxisAnchor.h"
#include "uikit/views/Color.h"
#include "uikit/views/Responder.h"

namespace uikit {

class Event;
class Window;

// How a view lays out its content when its size changes (values as the platform numbers them).
enum class ContentMode {
    scaleToFill = 0,
    scaleAspectFit = 1,
    scaleAspectFill = 2,
    redraw = 3,
    center = 4,
    top = 5,
    bottom = 6,
    left = 7,
    right = 8,
    topLeft = 9,
    topRight = 10,
    bottomLeft = 11,
    bottomRight = 12,
};

// A rectangle on screen, backed by a layer whose delegate it is: frame, bounds, centre,
// hidden, alpha, background colour and clipping live in the layer, and changes to the backing
// layer never animate implicitly. A view owns its subviews; superview is weak. A view is the
// item that constraint layout places (see LayoutItem for its layout properties).
//
// Make views with create() or make<T>(); a subclass that builds content in its initialiser
// overrides initWithFrame / initWithCoder and gives itself a `static std::shared_ptr<Sub>
// create()` that calls make<Sub>().
class View : public Responder, public quartzcore::LayerDelegate, public LayoutItem {
  public:
    using CGFloat = coregraphics::CGFloat;
    using Point = coregraphics::Point;
    using Rect = coregraphics::Rect;

    View();
    ~View() override;

    static std::shared_ptr<View> create(const Rect& frame = {});
    template <class T>
    static std::shared_ptr<T> make(const Rect& frame = {}) {
        auto view = std::make_shared<T>();
        static_cast<View&>(*view).initWithFrame(frame);
        return view;
    }
    // The storyboard's way in: null when the initialiser refuses the archive.
    template <class T>
    static std::shared_ptr<T> makeWithCoder(const foundation::Coder& coder) {
        auto view = std::make_shared<T>();
        return static_cast<View&>(*view).initWithCoder(coder) ? view : nullptr;
    }

    const std::shared_ptr<quartzcore::Layer>& layer() const;

    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const;
    void setBounds(const Rect& bounds);
    Point center() const;
    void setCenter(const Point& center);

    // The tree. Adding a view takes it from its old superview first; adding a view to itself
    // or to one of its own subviews is refused, as it would make a cycle.
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    // The window at the top of this view's tree, if any.
    std::shared_ptr<Window> window() const;
    void addSubview(const std::shared_ptr<View>& view);
    // An index past the end adds the view on top.
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void removeFromSuperview();
    bool isDescendantOfView(const View& view) const;

    // Converts a point between this view's coordinates and another view's. A null view stands
    // for the window: the coordinates of the view at the top of this view's tree. Views in
    // different trees share that space.
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;

    // The deepest view under a point of this view's coordinates that takes touches: hidden
    // views, nearly transparent ones (alpha below 0.01) and those with user interaction off
    // are passed over with their subviews; later subviews lie on top, so a view covered by
    // another does not get the touch. Null when the point misses this view.
    virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
    virtual bool pointInside(Point point, const Event* event) const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // This view or the first of its descendants (depth first, in subview order) with the tag.
    std::shared_ptr<View> viewWithTag(int tag);

    bool isHidden() const;
    void setHidden(bool hidden);
    CGFloat alpha() const;
    void setAlpha(CGFloat alpha);
    std::optional<Color> backgroundColor() const;
    virtual void setBackgroundColor(const std::optional<Color>& color);
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    ContentMode contentMode() const { return contentMode_; }
    // Also places the layer's contents (an image view's image) to match.
    void setContentMode(ContentMode mode);
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string identifier);
    // What assistive technology reads for the view when it is set (empty: the view's own
    // text, as a label or button shows it).
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }

    // Constraint layout (see LayoutEngine). The anchors of this view's alignment rect:
    LayoutXAxisAnchor leadingAnchor() const;
    LayoutXAxisAnchor trailingAnchor() const;
    LayoutXAxisAnchor leftAnchor() const;
    LayoutXAxisAnchor rightAnchor() const;
    LayoutXAxisAnchor centerXAnchor() const;
    LayoutYAxisAnchor topAnchor() const;
    LayoutYAxisAnchor bottomAnchor() const;
    LayoutYAxisAnchor centerYAnchor() const;
    LayoutDimension widthAnchor() const;
    LayoutDimension heightAnchor() const;

    // Layout: setNeedsLayout marks the backing layer; layoutIfNeeded solves the constraints of
    // this view's tree when they changed and sets the frames of the views they place, then
    // lays out this view and its subviews that need it, calling layoutSubviews.
    void setNeedsLayout();
    void layoutIfNeeded();
    // What the view draws itself changed: the next frame redraws it.
    void setNeedsDisplay();
    virtual void layoutSubviews();

    // The size the view's content asks for; noIntrinsicMetric in a dimension that has none.
    // A view whose content changes calls invalidateIntrinsicContentSize so that constraint
    // layout asks again.
    coregraphics::Size intrinsicContentSize() const override;
    // How far the view's drawn frame reaches beyond the rect that layout aligns. Constraints
    // read it when they enter the layout.
    coregraphics::EdgeInsets alignmentRectInsets() const override;

    // Called once the storyboard has set the view's properties and outlets.
    virtual void awakeFromNib();
    virtual void didMoveToSuperview();
    virtual void didMoveToWindow();

    // The controller whose root view this is (set by the controller), which comes next in the
    // responder chain. Views know it only as a responder: controllers sit above views.
    std::shared_ptr<Responder> viewController() const { return viewController_.lock(); }
    void setViewController(const std::shared_ptr<Responder>& controller);
    std::shared_ptr<Responder> nextResponder() const override;

    // LayerDelegate: the backing layer's layout runs layoutSubviews; its changes apply at once.
    void layoutSublayersOfLayer(quartzcore::Layer& layer) override;
    quartzcore::LayerAction actionForLayer(const quartzcore::Layer& layer,
                                           std::string_view key) override;

    // Archiving: writes the values of the keys registered for the view's class chain (see
    // Object::encodeRegisteredValues), which initWithCoder reads back. An override calls the
    // base first.
    virtual void encodeWithCoder(foundation::Coder& coder) const;

    static foundation::ClassInfo describeClass();

  protected:
    // This view as a window, for window(); null but for a window (which sits above views).
    virtual std::shared_ptr<Window> asWindow() const;

    // The initialisers; an override calls the base first. initWithCoder applies the coder's
    // values for the keys registered for the view's class chain (see Object::applyCodedValues),
    // and an override returns false to yield no view.
    virtual void initWithFrame(const Rect& frame);
    virtual bool initWithCoder(const foundation::Coder& coder);

  private:
    // LayoutItem: the view as constraint layout sees it.
    std::shared_ptr<LayoutItem> layoutSuperitem() const override;
    void forEachLayoutSubitem(const std::function<void(LayoutItem&)>& visit) const override;
    Rect layoutFrame() const override;
    void setLayoutFrame(const Rect& frame) override;
    std::string layoutDescription() const override;

    void notifyDidMoveToWindow();
    std::weak_ptr<View> weakView() const;
    // A point of this view in the coordinates of the top of its tree, and back.
    Point convertPointToRoot(Point point) const;
    Point convertPointFromRoot(Point point) const;

    std::shared_ptr<quartzcore::Layer> layer_ = quartzcore::Layer::create();
    mutable bool layerLinked_ = false;
    std::vector<std::shared_ptr<View>> subviews_;
    std::weak_ptr<View> superview_;
    std::weak_ptr<Responder> viewController_;
    CGFloat alpha_ = 1;
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    ContentMode contentMode_ = ContentMode::scaleToFill;
    std::string accessibilityIdentifier_;
    std::string accessibilityLabel_;
};

}  // namespace uikit
