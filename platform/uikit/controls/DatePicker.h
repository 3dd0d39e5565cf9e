#pragma once

#include <memory>
#include <optional>

#include "foundation/objects/ClassInfo.h"
#include "foundation/text/Date.h"
#include "foundation/text/Locale.h"
#include "foundation/text/TimeZone.h"
#include "uikit/controls/Control.h"
#include "uikit/controls/DateWheels.h"

namespace uikit {

// Values as the platform numbers them.
enum class DatePickerMode {
    time = 0,
    date = 1,
    dateAndTime = 2,
    countDownTimer = 3,
};

enum class DatePickerStyle {
    automatic = 0,
    wheels = 1,
    compact = 2,
};

// A control for choosing a date, a time or both. A new picker shows the date and time of its
// creation in the date-and-time mode. Setting the date from code sends nothing; a person
// turning the wheels (choose, or dragging a wheel) changes the date and sends valueChanged.
//
// It draws in one of two styles. Wheels: a column per field (see DateWheels), the chosen
// value of each in the middle row over a grey band, the rows above and below fading away.
// Compact: the date and the time, as the mode has them, each in a rounded grey capsule.
// The automatic style is wheels: this platform has no calendar pop-up for a compact picker to
// open, and wheels let the person choose in place.
class DatePicker : public Control {
  public:
    using Mode = DatePickerMode;
    using Style = DatePickerStyle;

    static constexpr CGFloat rowHeight = 32;
    // The capsules of the compact style.
    static constexpr CGFloat capsuleHeight = 34;

    static std::shared_ptr<DatePicker> create(const coregraphics::Rect& frame = {});

    Mode datePickerMode() const { return mode_; }
    void setDatePickerMode(Mode mode);
    Style preferredDatePickerStyle() const { return preferredStyle_; }
    void setPreferredDatePickerStyle(Style style);
    // The style drawn: the preferred one, automatic resolved.
    Style datePickerStyle() const;

    const foundation::Date& date() const { return date_; }
    void setDate(const foundation::Date& date);

    // The current ones unless set.
    const foundation::Locale& locale() const { return locale_; }
    void setLocale(const foundation::Locale& locale);
    const foundation::TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(const foundation::TimeZone& zone);

    // The wheels for the mode, and the part of the bounds each takes.
    DateWheels wheels() const;
    Rect wheelRect(std::size_t wheel) const;
    // The texts of the compact style's capsules (date, time or both), and where each lies.
    std::vector<std::string> compactTexts() const;
    std::vector<Rect> capsuleRects() const;

    // What a person's turn of the wheels does: the picker comes to rest on the date and sends
    // valueChanged, unless it already showed that date. A disabled, hidden or non-interactive
    // picker cannot be turned; false then.
    bool choose(const foundation::Date& date);

    // The wheels' size, or the capsules'.
    coregraphics::Size intrinsicContentSize() const override;

    // A drag up or down a wheel turns it a row per rowHeight; the wheel comes to rest on the
    // nearest row when the finger lifts (choose).
    bool beginTracking(const Touch& touch, const Event* event) override;
    bool continueTracking(const Touch& touch, const Event* event) override;
    void endTracking(const Touch* touch, const Event* event) override;
    void cancelTracking(const Event* event) override;

    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;

    static foundation::ClassInfo describeClass();

  private:
    struct Drag {
        std::size_t wheel = 0;
        CGFloat startY = 0;
        CGFloat distance = 0;
    };

    // The rows a drag's distance comes to rest on.
    static int restingRows(CGFloat distance);
    void drawWheels(coregraphics::Context& context) const;
    void drawCompact(coregraphics::Context& context) const;

    Mode mode_ = Mode::dateAndTime;
    Style preferredStyle_ = Style::automatic;
    foundation::Date date_;
    foundation::Locale locale_ = foundation::Locale::current();
    foundation::TimeZone timeZone_ = foundation::TimeZone::current();
    std::optional<Drag> drag_;
};

}  // namespace uikit
