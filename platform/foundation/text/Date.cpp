/*
 * Converts between seconds since 2001 and Unix seconds since 1970 by adding or subtracting the
 * fixed gap; the current time comes from the system clock as fractional seconds.
 */
#include "foundation/text/Date.h"

#include <chrono>

namespace foundation {

Date::Date()
    : Date(std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
               .count() -
           timeIntervalBetween1970AndReferenceDate) {}

Date Date::fromTimeIntervalSinceReferenceDate(double seconds) {
    return Date(seconds);
}

Date Date::fromTimeIntervalSince1970(double seconds) {
    return Date(seconds - timeIntervalBetween1970AndReferenceDate);
}

double Date::timeIntervalSince1970() const {
    return sinceReferenceDate_ + timeIntervalBetween1970AndReferenceDate;
}

}  // namespace foundation
