/*
 * Holds the date picker's state and handles its interaction. The mode, style and date setters
 * store the value, invalidate the intrinsic size and ask for a redraw; the locale and time zone
 * setters only ask for a redraw. Every call that needs wheel layout or turning builds a fresh
 * DateWheels from the current mode, locale and zone. A drag starts in beginTracking on the wheel
 * under the touch and records its vertical distance in drag_. On endTracking the distance is
 * rounded to whole rows and applied through choose, which is the only place valueChanged is sent.
 */
#include "uikit/controls/DatePicker.h"

#include <cmath>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/text/DateFormatter.h"
#include "uikit/text/Font.h"

namespace uikit {

namespace {

// Horizontal padding inside each compact capsule, on each side; capsuleGap is the space between
// two capsules. capsuleRects and intrinsicContentSize both use these, so the width asked for
// matches the capsules drawn.
constexpr View::CGFloat capsulePadding = 12;
constexpr View::CGFloat capsuleGap = 6;

}  // namespace

std::shared_ptr<DatePicker> DatePicker::create(const coregraphics::Rect& frame) {
    return View::make<DatePicker>(frame);
}

void DatePicker::setDatePickerMode(Mode mode) {
    mode_ = mode;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void DatePicker::setPreferredDatePickerStyle(Style style) {
    preferredStyle_ = style;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

DatePicker::Style DatePicker::datePickerStyle() const {
    // Automatic resolves to wheels; wheels and compact pass through unchanged.
    return preferredStyle_ == Style::automatic ? Style::wheels : preferredStyle_;
}

void DatePicker::setDate(const foundation::Date& date) {
    date_ = date;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void DatePicker::setLocale(const foundation::Locale& locale) {
    locale_ = locale;
    setNeedsDisplay();
}

void DatePicker::setTimeZone(const foundation::TimeZone& zone) {
    timeZone_ = zone;
    setNeedsDisplay();
}

bool DatePicker::choose(const foundation::Date& date) {
    // A picker a person cannot interact with reports false and keeps its date.
    if (!isEnabled() || isHidden() || !isUserInteractionEnabled()) {
        return false;
    }
    // Choosing the date already shown still returns true but sends no action.
    if (date != date_) {
        setDate(date);
        sendActions(valueChanged);
    }
    return true;
}

DateWheels DatePicker::wheels() const {
    return DateWheels(mode_, locale_, timeZone_);
}

View::Rect DatePicker::wheelRect(std::size_t wheel) const {
    const Rect area = bounds();
    const auto all = wheels().wheels();
    double before = 0;
    // The offset is the sum of the width shares of the wheels to the left. E.g. date-and-time
    // mode, 320 points wide, wheel 2: before = 0.46 + 0.18 = 0.64, so x is 204.8 and width is 0.18
    // * 320 = 57.6. An index past the last wheel gives a zero-width rect.
    for (std::size_t i = 0; i < wheel && i < all.size(); ++i) {
        before += all[i].width;
    }
    const double share = wheel < all.size() ? all[wheel].width : 0;
    return Rect(area.minX() + before * area.width(), area.minY(), share * area.width(),
                area.height());
}

std::vector<std::string> DatePicker::compactTexts() const {
    std::vector<std::string> formats;
    // Time mode gets only the time text and date mode only the date text; the other two modes get
    // both, date first.
    if (mode_ != Mode::time) {
        formats.push_back("MMM d, yyyy");
    }
    if (mode_ != Mode::date) {
        formats.push_back("h:mm a");
    }
    std::vector<std::string> texts;
    for (const auto& format : formats) {
        // A fresh formatter for each text, set to the picker's locale and time zone, so both texts
        // show date_ in the same zone.
        foundation::DateFormatter formatter;
        formatter.setDateFormat(format);
        formatter.setLocale(locale_);
        formatter.setTimeZone(timeZone_);
        texts.push_back(formatter.string(date_));
    }
    return texts;
}

std::vector<View::Rect> DatePicker::capsuleRects() const {
    const Rect area = bounds();
    const Font font = Font::systemFont(17);
    std::vector<Rect> rects;
    CGFloat x = area.minX();
    // Capsules sit left to right from the bounds' left edge, vertically centred. Each is as wide
    // as its text in the 17-point system font plus padding.
    for (const auto& text : compactTexts()) {
        const CGFloat width = font.sizeOfText(text).width + 2 * capsulePadding;
        rects.emplace_back(x, area.midY() - capsuleHeight / 2, width, capsuleHeight);
        x += width + capsuleGap;
    }
    return rects;
}

coregraphics::Size DatePicker::intrinsicContentSize() const {
    if (datePickerStyle() == Style::compact) {
        const Font font = Font::systemFont(17);
        CGFloat width = 0;
        for (const auto& text : compactTexts()) {
            // The gap is added only before the second capsule, matching capsuleRects. E.g. texts
            // 80 and 50 wide give (80+24) + 6 + (50+24) = 184.
            width +=
                (width > 0 ? capsuleGap : 0) + font.sizeOfText(text).width + 2 * capsulePadding;
        }
        return {width, capsuleHeight};
    }
    // The wheels style asks for a fixed size, whatever the mode.
    return {320, 216};
}

// Rounds to the nearest whole row, halves away from zero: a distance of -40 gives 1.25, so 1 row;
// +48 gives -1.5, so -2 rows.
int DatePicker::restingRows(CGFloat distance) {
    // A finger moving up brings the later rows below into the middle.
    return static_cast<int>(std::lround(-distance / rowHeight));
}

bool DatePicker::beginTracking(const Touch& touch, const Event* /*event*/) {
    // The compact style has no dragging; returning false declines tracking.
    if (datePickerStyle() != Style::wheels) {
        return false;
    }
    const Point at = touch.locationInView(this);
    const std::size_t count = wheels().wheels().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (wheelRect(i).contains(at)) {
            // The distance starts at zero, and only the wheel under the touch moves.
            drag_ = Drag{i, at.y, 0};
            return true;
        }
    }
    return false;
}

bool DatePicker::continueTracking(const Touch& touch, const Event* /*event*/) {
    // Returns true even when no drag began, but then records nothing.
    if (drag_) {
        drag_->distance = touch.locationInView(this).y - drag_->startY;
        setNeedsDisplay();
    }
    return true;
}

void DatePicker::endTracking(const Touch* touch, const Event* /*event*/) {
    if (!drag_) {
        return;
    }
    if (touch) {
        drag_->distance = touch->locationInView(this).y - drag_->startY;
    }
    // Copy and clear drag_ before choosing, so the redraw and any action handlers see the wheel at
    // rest.
    const Drag drag = *drag_;
    drag_.reset();
    setNeedsDisplay();
    const DateWheels all = wheels();
    // The wheel stops at the last row it has when flung past it (the day period's).
    for (int rows = restingRows(drag.distance); rows != 0; rows += rows > 0 ? -1 : 1) {
        if (auto turned = all.turned(date_, drag.wheel, rows)) {
            choose(*turned);
            return;
        }
    }
}

void DatePicker::cancelTracking(const Event* /*event*/) {
    drag_.reset();
    setNeedsDisplay();
}

foundation::ClassInfo DatePicker::describeClass() {
    // Registers the class under its platform names and exposes the mode and preferred style as
    // enumerations through their setters and getters.
    return foundation::ClassBuilder<DatePicker>("UIDatePicker", "UIControl")
        .enumeration("datePickerMode", &DatePicker::setDatePickerMode, &DatePicker::datePickerMode,
                     Mode::time, Mode::countDownTimer)
        .enumeration("preferredDatePickerStyle", &DatePicker::setPreferredDatePickerStyle,
                     &DatePicker::preferredDatePickerStyle, Style::automatic, Style::compact)
        .build();
}

}  // namespace uikit
