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
        .property(
            "datePickerMode",
            [](DatePicker& picker, const Value& v) {
                auto n = foundation::integerValue(v);
                if (n && *n >= static_cast<int>(Mode::time) &&
                    *n <= static_cast<int>(Mode::countDownTimer)) {
                    picker.setDatePickerMode(static_cast<Mode>(*n));
                }
            },
            [](const DatePicker& picker) {
                return Value(static_cast<double>(static_cast<int>(picker.datePickerMode())));
            })
        .build();
}

}  // namespace uikit
