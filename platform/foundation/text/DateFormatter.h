#pragma once

#include <memory>
#include <mutex>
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
// Building the ICU formatter for the settings costs about 30 µs, so it is built at the first
// use and kept until a setting changes. Formatting and parsing may run on several threads at
// once (they take turns on the ICU formatter); a copy has the settings and builds its own.
class DateFormatter {
  public:
    DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);
    ~DateFormatter();

    const std::string& dateFormat() const { return dateFormat_; }
    void setDateFormat(std::string format);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(TimeZone timeZone);

    // The date in the pattern; the empty string when the pattern is malformed (a letter
    // that names no field).
    std::string string(const Date& date) const;
    // The date the whole text stands for, or nullopt when the text does not match the
    // pattern exactly (leftover text included) or the pattern is malformed. Fields the
    // pattern lacks come from 1 January 1970, 00:00:00, in the time zone.
    std::optional<Date> date(std::string_view text) const;

  private:
    struct Format;
    // The kept ICU formatter, built first if need be; called with mutex_ held.
    Format& keptFormat() const;
    void forgetFormat();

    std::string dateFormat_;
    Locale locale_;
    TimeZone timeZone_;
    mutable std::mutex mutex_;
    mutable std::unique_ptr<Format> format_;  // null until used after a setting changed
};

}  // namespace foundation
