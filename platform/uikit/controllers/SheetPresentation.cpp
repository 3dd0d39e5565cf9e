#include "uikit/controllers/SheetPresentation.h"

#include <algorithm>

#include "quartzcore/Layer.h"
#include "quartzcore/LayerAnimation.h"
#include "quartzcore/MediaTime.h"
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

void animateFrom(View& view, const std::string& key, quartzcore::AnimatedValue from) {
    if (!Transition::isDrawn(view)) {
        return;
    }
    quartzcore::LayerAnimation animation;
    animation.keyPath = key;
    animation.fromValue = std::move(from);
    animation.beginTime = quartzcore::currentMediaTime();
    animation.duration = Transition::duration;
    view.layer()->addAnimation(std::move(animation));
}

}  // namespace

bool SheetPresentation::presentsAsSheet(const ViewController& controller) {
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
    const CGFloat top = statusBarHeight + topGap;
    return Rect(windowBounds.x(), windowBounds.y() + top, windowBounds.width(),
                windowBounds.height() - top);
}

SheetPresentation::SheetPresentation(const std::shared_ptr<ViewController>& sheet)
    : sheet_(sheet) {}

void SheetPresentation::show(Window& window) {
    auto sheet = sheet_.lock();
    if (!sheet) {
        return;
    }
    backdrop_ = View::create(window.bounds());
    backdrop_->setBackgroundColor(Color::withWhite(0, backdropAlpha));
    window.addSubview(backdrop_);

    const std::shared_ptr<View>& view = sheet->view();
    card_ = cardFrame(window.bounds());
    view->setFrame(card_);
    const auto& layer = view->layer();
    savedCornerRadius_ = layer->cornerRadius();
    savedMasksToBounds_ = layer->masksToBounds();
    layer->setCornerRadius(cornerRadius);
    layer->setMaskedCorners(quartzcore::CornerMask::top);
    layer->setMasksToBounds(true);
    window.addSubview(view);
}

void SheetPresentation::hide() {
    drag_.reset();
    if (backdrop_) {
        auto window = backdrop_->window();
        backdrop_->removeFromSuperview();
        if (window) {
            Transition::leave(*window, backdrop_, {0, 0}, true);
        }
        backdrop_.reset();
    }
    if (auto sheet = sheet_.lock(); sheet && sheet->isViewLoaded()) {
        const auto& layer = sheet->view()->layer();
        layer->setCornerRadius(savedCornerRadius_);
        layer->setMaskedCorners(quartzcore::CornerMask::all);
        layer->setMasksToBounds(savedMasksToBounds_);
    }
}

bool SheetPresentation::touchesBegan(const Responder::Touches& touches, const Event* event) {
    if (touches.empty() || !backdrop_) {
        return false;
    }
    const CGFloat y = touches.front()->locationInView(nullptr).y;
    drag_ = Drag{y, y, event ? event->timestamp() : 0, 0};
    return true;
}

bool SheetPresentation::touchesMoved(const Responder::Touches& touches, const Event* event) {
    if (!drag_ || touches.empty()) {
        return false;
    }
    const CGFloat y = touches.front()->locationInView(nullptr).y;
    const double time = event ? event->timestamp() : drag_->lastTime;
    if (time > drag_->lastTime) {
        drag_->speed = (y - drag_->lastY) / (time - drag_->lastTime);
    }
    drag_->lastY = y;
    drag_->lastTime = time;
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
    const CGFloat speed = time - drag_->lastTime > restTime ? 0 : drag_->speed;
    drag_.reset();
    auto sheet = sheet_.lock();
    if (sheet && (distance > card_.height() / 3 || (distance > 0 && speed >= flickSpeed))) {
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
    settleBack();
    return true;
}

void SheetPresentation::follow(CGFloat distance) {
    auto sheet = sheet_.lock();
    if (!sheet || !backdrop_) {
        return;
    }
    sheet->view()->setFrame(Rect(card_.x(), card_.y() + distance, card_.width(), card_.height()));
    backdrop_->setAlpha(1 - std::min<CGFloat>(1, distance / card_.height()));
}

void SheetPresentation::settleBack() {
    auto sheet = sheet_.lock();
    if (!sheet || !backdrop_) {
        return;
    }
    View& view = *sheet->view();
    const coregraphics::Point from = view.layer()->position();
    const double fromAlpha = backdrop_->alpha();
    follow(0);
    animateFrom(view, "position", from);
    animateFrom(*backdrop_, "opacity", fromAlpha);
}

}  // namespace uikit
