#include "uikit/controls/DatePicker.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

using foundation::Value;

std::shared_ptr<DatePicker> DatePicker::create(const coregraphics::Rect& frame) {
    return View::make<DatePicker>(frame);
}

bool DatePicker::choose(const foundation::Date& date) {
    if (!isEnabled() || isHidden() || !isUserInteractionEnabled()) {
        return false;
    }
    if (date != date_) {
        date_ = date;
        sendActions(valueChanged);
    }
    return true;
}

coregraphics::Size DatePicker::intrinsicContentSize() const {
    return {320, 216};
}

foundation::ClassInfo DatePicker::describeClass() {
    return foundation::ClassBuilder<DatePicker>("UIDatePicker", "UIControl")
        .enumeration("datePickerMode", &DatePicker::setDatePickerMode, &DatePicker::datePickerMode,
                     Mode::time, Mode::countDownTimer)
        .build();
}

}  // namespace uikit
