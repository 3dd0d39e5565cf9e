#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "foundation/text/Date.h"
#include "uikit/controls/Control.h"

namespace uikit {

// Values as the platform numbers them.
enum class DatePickerMode {
    time = 0,
    date = 1,
    dateAndTime = 2,
    countDownTimer = 3,
};

// Wheels for choosing a date, a time or both. A new picker shows the date and time of its
// creation in the date-and-time mode. Setting the date from code sends nothing; a person
// turning the wheels (choose) changes the date and sends valueChanged.
class DatePicker : public Control {
  public:
    using Mode = DatePickerMode;

    static std::shared_ptr<DatePicker> create(const coregraphics::Rect& frame = {});

    Mode datePickerMode() const { return mode_; }
    void setDatePickerMode(Mode mode) { mode_ = mode; }

    const foundation::Date& date() const { return date_; }
    void setDate(const foundation::Date& date) { date_ = date; }

    // What a person's turn of the wheels does: the picker comes to rest on the date and sends
    // valueChanged, unless it already showed that date. A disabled, hidden or non-interactive
    // picker cannot be turned; false then.
    bool choose(const foundation::Date& date);

    // The wheels' size.
    coregraphics::Size intrinsicContentSize() const override;

    static foundation::ClassInfo describeClass();

  private:
    Mode mode_ = Mode::dateAndTime;
    foundation::Date date_;
};

}  // namespace uikit
