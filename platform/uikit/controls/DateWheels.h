#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/text/Date.h"
#include "foundation/text/DateFormatter.h"
#include "foundation/text/Locale.h"
#include "foundation/text/TimeZone.h"

namespace uikit {

enum class DatePickerMode;

// The wheels a date picker shows for its mode, as the platform lays them out: month, day and
// year for dates; hour, minute and day period for times; the day ("Today", else weekday,
// month and day), hour, minute and day period for both (and for the count-down timer mode,
// which nothing here counts down). Each wheel turns one field of the
// date in the picker's locale and time zone: months, days, hours and minutes go round
// without carrying into the next field (a day past the month's last is held at the last),
// years and days of the combined wheel run on, and the day period has its two rows.
class DateWheels {
  public:
    struct Wheel {
        // The share of the picker's width, all wheels together making 1.
        double width = 0;
    };

    DateWheels(DatePickerMode mode, const foundation::Locale& locale,
               const foundation::TimeZone& zone);

    const std::vector<Wheel>& wheels() const { return wheels_; }

    // The date with wheel `wheel` turned by `rows` (positive: to later rows); none where the
    // wheel has no such row (the day period's other side).
    std::optional<foundation::Date> turned(const foundation::Date& date, std::size_t wheel,
                                           int rows) const;
    // What wheel `wheel` shows for the date in its middle row; now tells "Today".
    std::string text(const foundation::Date& date, std::size_t wheel,
                     const foundation::Date& now) const;

  private:
    enum class Field { month, day, year, dayOfYear, hour, minute, dayPeriod };
    struct Fields {
        int year, month, day, hour, minute, second;
    };

    Fields fields(const foundation::Date& date) const;
    foundation::Date date(const Fields& fields) const;

    std::vector<Wheel> wheels_;
    std::vector<Field> kinds_;
    // Reads and writes the fields, in digits whatever the locale.
    foundation::DateFormatter numeric_;
    foundation::DateFormatter month_, weekdayAndDay_, dayPeriod_;
    foundation::TimeZone zone_;
};

}  // namespace uikit
