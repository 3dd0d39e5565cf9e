#pragma once

#include <compare>

namespace foundation {

// A point in time, held as the platform holds it: seconds since the reference date,
// 1 January 2001 00:00:00 UTC.
class Date {
  public:
    // Seconds from 1 January 1970 to the reference date.
    static constexpr double timeIntervalBetween1970AndReferenceDate = 978307200.0;

    // The current time.
    Date();
    static Date fromTimeIntervalSinceReferenceDate(double seconds);
    static Date fromTimeIntervalSince1970(double seconds);

    double timeIntervalSinceReferenceDate() const { return sinceReferenceDate_; }
    double timeIntervalSince1970() const;

    friend auto operator<=>(const Date&, const Date&) = default;

  private:
    explicit Date(double sinceReferenceDate) : sinceReferenceDate_(sinceReferenceDate) {}

    double sinceReferenceDate_;
};

}  // namespace foundation
