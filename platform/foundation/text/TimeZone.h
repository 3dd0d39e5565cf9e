#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// A time zone named by its tz database identifier, e.g. "Europe/Berlin" or "UTC".
class TimeZone {
  public:
    // The system's zone (from TZ, else /etc/localtime), or GMT when it cannot be told.
    static TimeZone current();
    // The zone of that identifier, or nullopt when there is no such zone.
    static std::optional<TimeZone> named(std::string_view identifier);

    const std::string& identifier() const { return identifier_; }

    friend bool operator==(const TimeZone&, const TimeZone&) = default;

  private:
    explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}

    std::string identifier_;
};

}  // namespace foundation
