#include "foundation/text/DateFormatter.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

#include "foundation/text/String.h"

namespace foundation {

namespace {

constexpr double millisecondsPerSecond = 1000.0;

icu::UnicodeString unicodeString(std::string_view text) {
    const std::u16string units = String::toUTF16Replacing(text);
    return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

// The ICU formatter for the settings, or null when the pattern is malformed.
std::unique_ptr<icu::SimpleDateFormat> makeFormat(const std::string& pattern, const Locale& locale,
                                                  const TimeZone& timeZone) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(
        unicodeString(pattern), icu::Locale(locale.identifier().c_str()), status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    format->adoptTimeZone(icu::TimeZone::createTimeZone(unicodeString(timeZone.identifier())));
    // The platform's formatters are strict unless asked otherwise: "Feb 30" is no date.
    format->setLenient(false);
    return format;
}

}  // namespace

DateFormatter::DateFormatter() : locale_(Locale::current()), timeZone_(TimeZone::current()) {}

std::string DateFormatter::string(const Date& date) const {
    const auto format = makeFormat(dateFormat_, locale_, timeZone_);
    if (!format) {
        return {};
    }
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    format->format(date.timeIntervalSince1970() * millisecondsPerSecond, text, nullptr, status);
    if (U_FAILURE(status)) {
        return {};
    }
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    const auto format = makeFormat(dateFormat_, locale_, timeZone_);
    if (!format) {
        return std::nullopt;
    }
    const icu::UnicodeString unicode = unicodeString(text);
    icu::ParsePosition position(0);
    const UDate parsed = format->parse(unicode, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) {
        return std::nullopt;
    }
    return Date::fromTimeIntervalSince1970(parsed / millisecondsPerSecond);
}

}  // namespace foundation
