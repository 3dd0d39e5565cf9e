#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/text/Date.h"
#include "foundation/text/Locale.h"
#include "foundation/text/TimeZone.h"

namespace foundation {

// Turns dates into text and back with a fixed pattern ("hh:mm a", "MMM dd, yyyy", in the
// Unicode date field symbols), the locale's month and day-period names and calendar, and
// the time zone. Starts with the current locale and time zone and an empty pattern.
//
// Holds only its settings; each call builds its own ICU formatter, so a formatter can be
// used from any thread and copied freely.
class DateFormatter {
  public:
    DateFormatter();

    const std::string& dateFormat() const { return dateFormat_; }
    void setDateFormat(std::string format) { dateFormat_ = std::move(format); }
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale) { locale_ = std::move(locale); }
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone timeZone) { timeZone_ = std::move(timeZone); }

    // The date in the pattern; the empty string when the pattern is malformed (a letter
    // that names no field).
    std::string string(const Date& date) const;
    // The date the whole text stands for, or nullopt when the text does not match the
    // pattern exactly (leftover text included) or the pattern is malformed. Fields the
    // pattern lacks come from 1 January 1970, 00:00:00, in the time zone.
    std::optional<Date> date(std::string_view text) const;

  private:
    std::string dateFormat_;
    Locale locale_;
    TimeZone timeZone_;
};

}  // namespace foundation
