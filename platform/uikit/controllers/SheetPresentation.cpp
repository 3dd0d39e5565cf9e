/*
 * Runs a page-sheet presentation in a window. show adds a dimming backdrop and then the sheet's
 * view as a card, and shrinks and rounds the presenting view when that view is in the same window.
 * hide undoes the backdrop and the presenter changes, and hands back a closure that restores the
 * card's corners later. Between the two, the touch methods track one vertical drag in drag_,
 * moving the card, backdrop and presenter together through follow. On release they either dismiss
 * the sheet or animate back with settleBack. The sheet and presenter are held weakly, so each step
 * first checks they still exist; backdrop_ is set only while the sheet is shown.
 */
#include "uikit/controllers/SheetPresentation.h"

#include <algorithm>

#include "quartzcore/Layer.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/Transition.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/Color.h"
#include "uikit/views/Event.h"
#include "uikit/views/Touch.h"

namespace uikit {

namespace {

// The status bar's height: the card starts below it.
constexpr coregraphics::CGFloat statusBarHeight = 47;
// A finger that rested this long before letting go threw nothing.
constexpr double restTime = 0.1;

}  // namespace

bool SheetPresentation::presentsAsSheet(const ViewController& controller) {
    // Alerts keep their own presentation whatever style they report.
    if (dynamic_cast<const AlertController*>(&controller) != nullptr) {
        return false;
    }
    switch (controller.modalPresentationStyle()) {
        case ModalPresentationStyle::automatic:
        case ModalPresentationStyle::pageSheet:
        case ModalPresentationStyle::formSheet:
        case ModalPresentationStyle::popover:
            return true;  // phones show all of these as page sheets
        default:
            return false;
    }
}

SheetPresentation::Rect SheetPresentation::cardFrame(const Rect& windowBounds) {
    // With the 47-point status bar and the 10-point gap, the card starts 57 points down. An
    // 844-point window gives a card 787 tall, reaching the window's bottom.
    const CGFloat top = statusBarHeight + topGap;
    return Rect(windowBounds.x(), windowBounds.y() + top, windowBounds.width(),
                windowBounds.height() - top);
}

SheetPresentation::SheetPresentation(const std::shared_ptr<ViewController>& sheet)
    : sheet_(sheet) {}

SheetPresentation::Corners SheetPresentation::round(View& view, coregraphics::RectCorners which) {
    const auto& layer = view.layer();
    // Saves the radius and masking for restore, which sets the masked corners back to all four.
    Corners old{layer->cornerRadius(), layer->masksToBounds()};
    layer->setCornerRadius(cornerRadius);
    layer->setMaskedCorners(which);
    // Masking clips the view's contents to the rounded corners.
    layer->setMasksToBounds(true);
    return old;
}

void SheetPresentation::restore(View& view, const Corners& corners) {
    const auto& layer = view.layer();
    layer->setCornerRadius(corners.radius);
    layer->setMaskedCorners(coregraphics::RectCorners::all);
    layer->setMasksToBounds(corners.masks);
}

void SheetPresentation::show(Window& window, bool animated) {
    // If the sheet is already gone, nothing is added.
    auto sheet = sheet_.lock();
    if (!sheet) {
        return;
    }
    backdrop_ = View::create(window.bounds());
    backdrop_->setBackgroundColor(Color::withWhite(0, backdropAlpha));
    // Added first, so the card added at the end lies above it.
    window.addSubview(backdrop_);
    if (auto presenting = sheet->presentingViewController()) {
        // Only a loaded presenter in this same window steps back; otherwise presenter_ stays empty
        // and later steps leave it alone.
        if (auto view = presenting->viewIfLoaded(); view && view->window().get() == &window) {
            presenter_ = view;
            presenterCorners_ = round(*view, coregraphics::RectCorners::all);
            // The final scale is set first and the animation runs from 1 to it; without animation
            // the view simply jumps to 0.92.
            view->layer()->setTransformScale(presenterScale);
            if (animated) {
                Transition::animateFrom(*view, "transform.scale", 1.0);
                Transition::animateFrom(*backdrop_, "opacity", 0.0);
            }
        }
    }

    const std::shared_ptr<View>& view = sheet->view();
    card_ = cardFrame(window.bounds());
    view->setFrame(card_);
    // Only the top corners are rounded, because the card's bottom sits at the window's bottom
    // edge.
    sheetCorners_ = round(*view, coregraphics::RectCorners::top);
    window.addSubview(view);
}

std::function<void()> SheetPresentation::hide(bool animated) {
    // Ends any drag, so later touches are passed on.
    drag_.reset();
    if (backdrop_) {
        // Read before removal, while the backdrop is still in the window.
        auto window = backdrop_->window();
        backdrop_->removeFromSuperview();
        if (window && animated) {
            Transition::leave(*window, backdrop_, {0, 0}, true);
        }
        backdrop_.reset();
    }
    if (auto view = presenter_.lock()) {
        const auto& layer = view->layer();
        // Read before restoring, so the animation starts from where the presenter was. If a drag
        // left it mid-way at 0.96, the animation starts there rather than at 0.92.
        const double shownScale = layer->transformScale();
        const double shownRadius = layer->cornerRadius();
        restore(*view, presenterCorners_);
        layer->setTransformScale(1);
        if (animated) {
            Transition::animateFrom(*view, "transform.scale", shownScale);
            Transition::animateFrom(*view, "cornerRadius", shownRadius);
        }
    }
    std::weak_ptr<ViewController> sheet = sheet_;
    // The corners are copied into the closure and the sheet is held weakly, so the closure still
    // works after this object is destroyed.
    return [sheet, corners = sheetCorners_] {
        if (auto controller = sheet.lock(); controller && controller->isViewLoaded()) {
            restore(*controller->view(), corners);
        }
    };
}

bool SheetPresentation::touchesBegan(const Responder::Touches& touches, const Event* event) {
    // Handles touches only while the sheet is shown; otherwise it returns false so the controller
    // passes them on.
    if (touches.empty() || !backdrop_) {
        return false;
    }
    // Uses window coordinates, so moving the card does not change where the finger reads as being.
    const CGFloat y = touches.front()->locationInView(nullptr).y;
    // The start and last positions both begin at the touch, and speed starts at 0.
    drag_ = Drag{y, y, event ? event->timestamp() : 0, 0};
    return true;
}

bool SheetPresentation::touchesMoved(const Responder::Touches& touches, const Event* event) {
    if (!drag_ || touches.empty()) {
        return false;
    }
    const CGFloat y = touches.front()->locationInView(nullptr).y;
    const double time = event ? event->timestamp() : drag_->lastTime;
    // Equal or missing times keep the last speed rather than dividing by zero.
    if (time > drag_->lastTime) {
        // For example, 20 points down in 0.016 s gives 1250 points a second.
        drag_->speed = (y - drag_->lastY) / (time - drag_->lastTime);
    }
    drag_->lastY = y;
    drag_->lastTime = time;
    // A drag above the start clamps to 0, so the card does not rise above its place.
    follow(std::max<CGFloat>(0, y - drag_->startY));
    return true;
}

bool SheetPresentation::touchesEnded(const Responder::Touches& touches, const Event* event) {
    if (!drag_ || touches.empty()) {
        return false;
    }
    const CGFloat y = touches.front()->locationInView(nullptr).y;
    const double time = event ? event->timestamp() : drag_->lastTime;
    const CGFloat distance = std::max<CGFloat>(0, y - drag_->startY);
    // A finger that rested more than 0.1 s since the last move counts as still, so a slow release
    // after a flick does not dismiss.
    const CGFloat speed = time - drag_->lastTime > restTime ? 0 : drag_->speed;
    drag_.reset();
    auto sheet = sheet_.lock();
    // Dismisses past a third of the card (262 points for a 787-point card), or on any downward
    // release at 800 points a second or more.
    if (sheet && (distance > card_.height() / 3 || (distance > 0 && speed >= flickSpeed))) {
        // Puts the card at the release point first, so the dismissal starts from where the finger
        // let go.
        follow(distance);
        sheet->dismiss(true, nullptr);
    } else {
        settleBack();
    }
    return true;
}

bool SheetPresentation::touchesCancelled(const Responder::Touches&, const Event*) {
    if (!drag_) {
        return false;
    }
    drag_.reset();
    // A cancelled drag goes back up rather than dismissing.
    settleBack();
    return true;
}

void SheetPresentation::follow(CGFloat distance) {
    auto sheet = sheet_.lock();
    if (!sheet || !backdrop_) {
        return;
    }
    sheet->view()->setFrame(Rect(card_.x(), card_.y() + distance, card_.width(), card_.height()));
    // Progress is 0 at rest and 1 once dragged a full card height. At a half-height drag the
    // backdrop's alpha is 0.5 and the presenter's scale is 0.92 + 0.08 × 0.5 = 0.96.
    const CGFloat progress = std::min<CGFloat>(1, distance / card_.height());
    backdrop_->setAlpha(1 - progress);
    if (auto presenter = presenter_.lock()) {
        presenter->layer()->setTransformScale(presenterScale + (1 - presenterScale) * progress);
    }
}

void SheetPresentation::settleBack() {
    auto sheet = sheet_.lock();
    if (!sheet || !backdrop_) {
        return;
    }
    View& view = *sheet->view();
    // From-values are read before follow(0) jumps everything home, so each animation runs from
    // where the drag left it.
    const coregraphics::Point from = view.layer()->position();
    const double fromAlpha = backdrop_->alpha();
    auto presenter = presenter_.lock();
    // 1 when there is no presenter, in which case it goes unused.
    const double fromScale = presenter ? presenter->layer()->transformScale() : 1;
    follow(0);
    Transition::animateFrom(view, "position", from);
    Transition::animateFrom(*backdrop_, "opacity", fromAlpha);
    if (presenter) {
        Transition::animateFrom(*presenter, "transform.scale", fromScale);
    }
}

}  // namespace uikit
