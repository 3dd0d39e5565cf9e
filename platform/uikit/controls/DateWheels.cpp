/*
 * Works out what each picker wheel shows and how turning it changes a date. A date is split into
 * numeric fields by printing it with a POSIX-locale, fixed-pattern formatter in the picker's zone
 * and scanning the digits back. Turned fields are printed and parsed the same way to get the new
 * date. kinds_ and wheels_ run in parallel, holding one field kind and one width share per wheel.
 */
#include "uikit/controls/DateWheels.h"

#include <algorithm>
#include <cstdio>

#include "uikit/controls/DatePicker.h"

namespace uikit {

namespace {

constexpr const char* numericFormat = "yyyy-MM-dd HH:mm:ss";

bool isLeapYear(int year) {
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month is 1-based, 1 to 12.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// n in 0...count-1, going round.
int around(int n, int count) {
    // Plain % can be negative in C++; adding count corrects it, e.g. around(-1, 12) = 11.
    return ((n % count) + count) % count;
}

foundation::DateFormatter formatter(const std::string& format, const foundation::Locale& locale,
                                    const foundation::TimeZone& zone) {
    foundation::DateFormatter f;
    f.setDateFormat(format);
    f.setLocale(locale);
    f.setTimeZone(zone);
    return f;
}

}  // namespace

DateWheels::DateWheels(DatePickerMode mode, const foundation::Locale& locale,
                       const foundation::TimeZone& zone)
    : numeric_(
          formatter(numericFormat, foundation::Locale(foundation::Locale::posixIdentifier), zone)),
      month_(formatter("MMMM", locale, zone)),
      weekdayAndDay_(formatter("EEE MMM d", locale, zone)),
      dayPeriod_(formatter("a", locale, zone)),
      zone_(zone) {
    switch (mode) {
        case DatePickerMode::date:
            kinds_ = {Field::month, Field::day, Field::year};
            // The width shares add up to 1 in each mode.
            wheels_ = {{0.46}, {0.2}, {0.34}};
            break;
        case DatePickerMode::time:
            kinds_ = {Field::hour, Field::minute, Field::dayPeriod};
            wheels_ = {{0.36}, {0.28}, {0.36}};
            break;
        case DatePickerMode::dateAndTime:
        // The count-down mode takes the date-and-time wheels.
        case DatePickerMode::countDownTimer:
            kinds_ = {Field::dayOfYear, Field::hour, Field::minute, Field::dayPeriod};
            wheels_ = {{0.46}, {0.18}, {0.18}, {0.18}};
            break;
    }
}

DateWheels::Fields DateWheels::fields(const foundation::Date& date) const {
    Fields f{};
    // Fields left unscanned stay zero.
    std::sscanf(numeric_.string(date).c_str(), "%d-%d-%d %d:%d:%d", &f.year, &f.month, &f.day,
                &f.hour, &f.minute, &f.second);
    return f;
}

foundation::Date DateWheels::date(const Fields& f) const {
    char text[64];
    // The day is clamped to the month's length: 31 January with the month turned to February
    // becomes the 28th or 29th.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month,
                  std::min(f.day, daysInMonth(f.year, f.month)), f.hour, f.minute, f.second);
    // A time that a clock change skips does not parse; it stays an hour later, as clocks do.
    if (auto parsed = numeric_.date(text)) {
        return *parsed;
    }
    Fields later = f;
    later.hour = (f.hour + 1) % 24;
    // Retries with the hour one later until the text parses.
    return date(later);
}

std::optional<foundation::Date> DateWheels::turned(const foundation::Date& when, std::size_t wheel,
                                                   int rows) const {
    Fields f = fields(when);
    switch (kinds_.at(wheel)) {
        case Field::month:
            // The month wraps without touching the year: January turned by -2 is November of the
            // same year.
            f.month = around(f.month - 1 + rows, 12) + 1;
            break;
        case Field::day:
            // Clamp first, then wrap within the month. E.g. the 30th in February 2024 turned +1:
            // min(30, 29) = 29, around(29, 29) = 0, so the 1st.
            f.day = around(std::min(f.day, daysInMonth(f.year, f.month)) - 1 + rows,
                           daysInMonth(f.year, f.month)) +
                    1;
            break;
        case Field::year:
            f.year += rows;
            break;
        case Field::dayOfYear: {
            // Whole days on, at the same time of day.
            Fields moved = fields(foundation::Date::fromTimeIntervalSince1970(
                date({f.year, f.month, f.day, 12, 0, 0}).timeIntervalSince1970() + 86400.0 * rows));
            f.year = moved.year;
            f.month = moved.month;
            f.day = moved.day;
            break;
        }
        case Field::hour:
            // The hour stays within its half of the day: 11 turned +1 is 0 and 23 turned +1 is 12,
            // so the day period does not change.
            f.hour = (f.hour >= 12 ? 12 : 0) + around(f.hour + rows, 12);
            break;
        case Field::minute:
            f.minute = around(f.minute + rows, 60);
            break;
        case Field::dayPeriod: {
            // 0 is before noon and 1 after; any other value is a row this wheel lacks. E.g. hour 9
            // turned +1 becomes 21.
            const int period = (f.hour >= 12 ? 1 : 0) + rows;
            if (period < 0 || period > 1) {
                return std::nullopt;
            }
            f.hour = period * 12 + f.hour % 12;
            break;
        }
    }
    return date(f);
}

std::string DateWheels::text(const foundation::Date& when, std::size_t wheel,
                             const foundation::Date& now) const {
    const Fields f = fields(when);
    switch (kinds_.at(wheel)) {
        case Field::month:
            return month_.string(when);
        case Field::day:
            return std::to_string(f.day);
        case Field::year:
            return std::to_string(f.year);
        case Field::dayOfYear: {
            const Fields today = fields(now);
            // Compares calendar fields in the picker's zone, not instants.
            if (today.year == f.year && today.month == f.month && today.day == f.day) {
                return "Today";
            }
            return weekdayAndDay_.string(when);
        }
        case Field::hour:
            // Hours 0 and 12 show as 12, and 13 shows as 1.
            return std::to_string(f.hour % 12 == 0 ? 12 : f.hour % 12);
        case Field::minute: {
            char text[4];
            // Two digits: 5 shows as 05.
            std::snprintf(text, sizeof text, "%02d", f.minute);
            return text;
        }
        case Field::dayPeriod:
            return dayPeriod_.string(when);
    }
    return {};
}

}  // namespace uikit
