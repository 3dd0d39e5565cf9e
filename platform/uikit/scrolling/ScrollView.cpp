/*
 * Turns touches, wheel turns and frame-clock ticks into a content offset, which is the bounds
 * origin. A touch starts a Drag. Each move shifts an unbanded offset by the finger's travel and
 * shows it rubber-banded. Letting go either reports a tap or hands the position and last speed to
 * one ScrollPhysics per axis, which advanceScrolling then steps until both rest.
 */
#include "uikit/scrolling/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "foundation/objects/ClassBuilder.h"
#include "uikit/views/Event.h"
#include "uikit/views/Touch.h"

namespace uikit {

namespace {

// Seconds the finger may rest before letting go and still flick.
constexpr double restingPause = 0.1;
// How far a finger may drift and still tap.
constexpr coregraphics::CGFloat tapSlop = 10;

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(const Rect& frame) {
    return make<ScrollView>(frame);
}

void ScrollView::setContentOffset(const Point& offset) {
    setBounds(Rect(offset, bounds().size));
    setNeedsLayout();
}

// Content 1000 tall in a view 600 tall gives 400; content smaller than the view gives 0, so that
// axis does not scroll.
ScrollView::Point ScrollView::maximumContentOffset() const {
    const Size size = bounds().size;
    return {std::max<CGFloat>(0, contentSize_.width - size.width),
            std::max<CGFloat>(0, contentSize_.height - size.height)};
}

bool ScrollView::scrollsHorizontally() const {
    return maximumContentOffset().x > 0;
}

bool ScrollView::scrollsVertically() const {
    return maximumContentOffset().y > 0;
}

// Only the overshoot is halved: with a maximum of 100, 140 shows as 120 and -30 as -15.
ScrollView::Point ScrollView::rubberBanded(Point offset) const {
    const Point maximum = maximumContentOffset();
    auto band = [](CGFloat value, CGFloat high) {
        if (value < 0) {
            return value / 2;
        }
        return value > high ? high + (value - high) / 2 : value;
    };
    return {band(offset.x, maximum.x), band(offset.y, maximum.y)};
}

bool ScrollView::isDecelerating() const {
    return horizontal_.isMoving() || vertical_.isMoving();
}

// Answers false at once when nothing moves, so the caller can stop its clock; otherwise both axes
// step by the same time.
bool ScrollView::advanceScrolling(double seconds) {
    if (!isDecelerating()) {
        return false;
    }
    horizontal_.advance(seconds);
    vertical_.advance(seconds);
    setContentOffset({horizontal_.position(), vertical_.position()});
    return isDecelerating();
}

// Clamped to the range, so the wheel never rubber-bands or bounces.
void ScrollView::scrollByWheel(CGFloat dx, CGFloat dy) {
    horizontal_.stop();
    vertical_.stop();
    const Point maximum = maximumContentOffset();
    const Point offset = contentOffset();
    setContentOffset({std::clamp(offset.x + dx, CGFloat(0), maximum.x),
                      std::clamp(offset.y + dy, CGFloat(0), maximum.y)});
}

void ScrollView::touchesBegan(const Touches& touches, const Event* event) {
    if (touches.empty() || drag_) {
        return;
    }
    // A touch that catches moving content only stops it: it is no tap. The content carries
    // on from where it shows.
    const bool caught = isDecelerating();
    horizontal_.stop();
    vertical_.stop();
    const Point location = touches.front()->locationInView(nullptr);
    // The last field is travelled, so a caught touch counts as travelled and can never end as a
    // tap.
    drag_ = Drag{location, event ? event->timestamp() : 0, {}, contentOffset(), location, caught};
}

void ScrollView::touchesMoved(const Touches& touches, const Event* event) {
    if (touches.empty() || !drag_) {
        return;
    }
    const Point location = touches.front()->locationInView(nullptr);
    const double time = event ? event->timestamp() : drag_->lastTime;
    // The offset moves against the finger: a finger going from y 300 to 280 raises the offset by
    // 20. Axes that cannot scroll get no delta.
    const Point delta{scrollsHorizontally() ? drag_->lastLocation.x - location.x : 0,
                      scrollsVertically() ? drag_->lastLocation.y - location.y : 0};
    // Skipped when no time passed, which avoids dividing by zero; 20 points over 0.016 s gives
    // 1250 points per second.
    if (time > drag_->lastTime) {
        const double elapsed = time - drag_->lastTime;
        drag_->velocity = {delta.x / elapsed, delta.y / elapsed};
    }
    drag_->lastLocation = location;
    drag_->lastTime = time;
    drag_->travelled = drag_->travelled || std::abs(location.x - drag_->start.x) > tapSlop ||
                       std::abs(location.y - drag_->start.y) > tapSlop;
    // The unbanded offset accumulates, so only what is shown is halved past an end.
    drag_->offset = {drag_->offset.x + delta.x, drag_->offset.y + delta.y};
    setContentOffset(rubberBanded(drag_->offset));
}

void ScrollView::touchesEnded(const Touches& touches, const Event* event) {
    if (!drag_) {
        return;
    }
    if (!drag_->travelled && !touches.empty()) {
        drag_.reset();
        didTap(touches.front()->locationInView(this));
        return;
    }
    // A finger that rested before letting go flicks nothing.
    const double time = event ? event->timestamp() : drag_->lastTime;
    // Lifting 0.15 s after the last move exceeds the 0.1 s pause and gives no flick.
    const Point velocity = time - drag_->lastTime > restingPause ? Point{} : drag_->velocity;
    drag_.reset();
    const Point offset = contentOffset();
    const Point maximum = maximumContentOffset();
    // Release happens even with zero speed, so the physics can bring back content left beyond an
    // end by the rubber band.
    horizontal_.release(offset.x, velocity.x, 0, maximum.x);
    vertical_.release(offset.y, velocity.y, 0, maximum.y);
    setContentOffset({horizontal_.position(), vertical_.position()});
}

void ScrollView::touchesCancelled(const Touches& touches, const Event* event) {
    if (!drag_) {
        return;
    }
    // Zero speed and travelled send touchesEnded down the release path with no flick, even when
    // the finger never moved.
    drag_->velocity = {};
    drag_->travelled = true;  // a cancelled touch taps nothing
    touchesEnded(touches, event);
}

// Does nothing here; TableView overrides it.
void ScrollView::didTap(Point) {}

foundation::ClassInfo ScrollView::describeClass() {
    return foundation::ClassBuilder<ScrollView>("UIScrollView", "UIView")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<ScrollView>(c); })
        .build();
}

}  // namespace uikit
