#pragma once

#include <string>

namespace foundation {

// A locale named by its identifier, e.g. "en_US"; formatting looks its conventions up by it.
class Locale {
  public:
    // The locale in which nothing depends on the user's settings.
    static constexpr const char* posixIdentifier = "en_US_POSIX";

    explicit Locale(std::string identifier) : identifier_(std::move(identifier)) {}
    // The user's locale, from LC_ALL, else LC_TIME, else LANG (the first one set and not
    // empty), without its codeset or modifier: "de_DE.UTF-8" gives "de_DE". When none is
    // set, or the setting is "C" or "POSIX", it is en_US_POSIX.
    static Locale current();

    const std::string& identifier() const { return identifier_; }

    friend bool operator==(const Locale&, const Locale&) = default;

  private:
    std::string identifier_;
};

}  // namespace foundation
