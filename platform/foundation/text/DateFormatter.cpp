/*
 * Formats and parses dates through an ICU SimpleDateFormat that is built lazily from the pattern,
 * locale and time zone. Each setter stores its value and drops the cached formatter. string and
 * date lock the mutex, build the formatter if it is missing, and use it while still holding the
 * lock, so the cache and the ICU object are touched only under the lock.
 */
#include "foundation/text/DateFormatter.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <utility>

#include "foundation/text/String.h"

namespace foundation {

namespace {

constexpr double millisecondsPerSecond = 1000.0;

// Ill-formed UTF-8 becomes U+FFFD here instead of failing, so a broken pattern or input simply
// does not match.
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
    // The formatter takes ownership of the zone; an identifier ICU does not know yields its
    // unknown zone rather than an error.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(unicodeString(timeZone.identifier())));
    // The platform's formatters are strict unless asked otherwise: "Feb 30" is no date.
    format->setLenient(false);
    return format;
}

}  // namespace

struct DateFormatter::Format {
    std::unique_ptr<icu::SimpleDateFormat> icu;  // null when the pattern is malformed
};

DateFormatter::DateFormatter() : locale_(Locale::current()), timeZone_(TimeZone::current()) {}

// The cached formatter is not copied, so the copy starts with none and builds its own; the mutex
// is a fresh one as well.
DateFormatter::DateFormatter(const DateFormatter& other)
    : dateFormat_(other.dateFormat_), locale_(other.locale_), timeZone_(other.timeZone_) {}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
    if (this != &other) {
        dateFormat_ = other.dateFormat_;
        locale_ = other.locale_;
        timeZone_ = other.timeZone_;
        forgetFormat();
    }
    return *this;
}

DateFormatter::~DateFormatter() = default;

void DateFormatter::setDateFormat(std::string format) {
    dateFormat_ = std::move(format);
    forgetFormat();
}

void DateFormatter::setLocale(Locale locale) {
    locale_ = std::move(locale);
    forgetFormat();
}

void DateFormatter::setTimeZone(TimeZone timeZone) {
    timeZone_ = std::move(timeZone);
    forgetFormat();
}

void DateFormatter::forgetFormat() {
    std::lock_guard lock(mutex_);
    format_.reset();
}

// A malformed pattern is cached too, as a Format with a null formatter, so it is not rebuilt on
// every call.
DateFormatter::Format& DateFormatter::keptFormat() const {
    if (!format_) {
        format_ = std::make_unique<Format>(Format{makeFormat(dateFormat_, locale_, timeZone_)});
    }
    return *format_;
}

std::string DateFormatter::string(const Date& date) const {
    std::lock_guard lock(mutex_);
    const icu::SimpleDateFormat* format = keptFormat().icu.get();
    if (format == nullptr) {
        return {};
    }
    icu::UnicodeString text;
    UErrorCode status = U_ZERO_ERROR;
    // ICU counts milliseconds since 1970: the reference date itself becomes 978307200000.
    format->format(date.timeIntervalSince1970() * millisecondsPerSecond, text, nullptr, status);
    if (U_FAILURE(status)) {
        return {};
    }
    std::string result;
    text.toUTF8String(result);
    return result;
}

std::optional<Date> DateFormatter::date(std::string_view text) const {
    // Converting before locking keeps the lock held only for the ICU work.
    const icu::UnicodeString unicode = unicodeString(text);
    std::lock_guard lock(mutex_);
    const icu::SimpleDateFormat* format = keptFormat().icu.get();
    if (format == nullptr) {
        return std::nullopt;
    }
    icu::ParsePosition position(0);
    const UDate parsed = format->parse(unicode, position);
    // A parse that stops early counts as failure: "10:30 am!" against "hh:mm a" leaves the index
    // short of the length.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length()) {
        return std::nullopt;
    }
    return Date::fromTimeIntervalSince1970(parsed / millisecondsPerSecond);
}

}  // namespace foundation
