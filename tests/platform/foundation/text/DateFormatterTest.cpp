/*
 * Checks DateFormatter, which turns a Date into text and parses text back using a pattern, a
 * Locale and a TimeZone, together with Date, Locale::current and TimeZone lookups. The formatter
 * helper builds one formatter from those three settings. The tests check output for each setting,
 * strict parsing and a malformed pattern. They also check that a setting changed after use takes
 * effect while earlier copies stay as they were, and that one formatter can be shared by several
 * threads. Default locale and zone are checked against environment variables set through
 * ScopedEnvironment.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/text/Date.h"
#include "foundation/text/DateFormatter.h"
#include "foundation/text/Locale.h"
#include "foundation/text/TimeZone.h"
#include "platform/support/ScopedEnvironment.h"

namespace {

using foundation::Date;
using foundation::DateFormatter;
using foundation::Locale;
using foundation::TimeZone;
using testsupport::ScopedEnvironment;

// 14 March 2025, 19:05:00 UTC.
constexpr double March14At1905 = 1741979100;

// value() throws std::bad_optional_access for an unknown zone name, so a misspelt name fails the
// test instead of falling back to some zone.
DateFormatter formatter(const std::string& format, const std::string& locale = "en_US",
                        const std::string& zone = "UTC") {
    DateFormatter result;
    result.setDateFormat(format);
    result.setLocale(Locale(locale));
    result.setTimeZone(TimeZone::named(zone).value());
    return result;
}

struct Formatting {
    std::string format;
    std::string locale;
    std::string zone;
    double secondsSince1970;
    std::string expected;
};

void PrintTo(const Formatting& c, std::ostream* os) {
    *os << testing::PrintToString(c.format) << " " << c.locale << " " << c.zone << " gives "
        << c.expected;
}

class DateFormattingTest : public testing::TestWithParam<Formatting> {};

TEST_P(DateFormattingTest, FormatsInThePatternLocaleAndZone) {
    const Formatting& c = GetParam();
    const DateFormatter f = formatter(c.format, c.locale, c.zone);
    const Date date = Date::fromTimeIntervalSince1970(c.secondsSince1970);
    EXPECT_EQ(f.string(date), c.expected);
}

// Per the expected texts, 1741912200 is half past midnight UTC and hh shows that hour as 12; Tokyo
// moves 19:05 to 04:05 on the next day; dd pads 5 to 05; de_DE gives the German month name; an
// empty pattern gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateFormattingTest,
    testing::Values(Formatting{"hh:mm a", "en_US", "UTC", March14At1905, "07:05 PM"},
                    Formatting{"MMM dd, yyyy", "en_US", "UTC", March14At1905, "Mar 14, 2025"},
                    Formatting{"hh:mm a", "en_US", "UTC", 1741912200, "12:30 AM"},
                    Formatting{"MMM dd, yyyy", "en_US", "UTC", 1741132800, "Mar 05, 2025"},
                    Formatting{"MMM dd, yyyy hh:mm a", "en_US", "Asia/Tokyo", March14At1905,
                               "Mar 15, 2025 04:05 AM"},
                    Formatting{"yyyy-MM-dd'T'HH:mm:ss", "en_US_POSIX", "UTC", March14At1905,
                               "2025-03-14T19:05:00"},
                    Formatting{"MMMM", "de_DE", "UTC", March14At1905, "M\u00e4rz"},
                    Formatting{"", "en_US", "UTC", March14At1905, ""}));

TEST(DateFormatterTest, ParsesWhatItFormats) {
    const DateFormatter date = formatter("MMM dd, yyyy");
    const std::optional<Date> march14 = date.date("Mar 14, 2025");
    ASSERT_TRUE(march14.has_value());
    // The pattern has no time fields, so the result is midnight UTC, 68700 seconds before
    // March14At1905.
    EXPECT_EQ(march14->timeIntervalSince1970(), 1741910400);  // midnight UTC

    const DateFormatter time = formatter("hh:mm a");
    const std::optional<Date> evening = time.date("07:05 PM");
    ASSERT_TRUE(evening.has_value());
    // With no date fields the day is 1 January 1970, so 19:05 becomes 19 × 3600 + 5 × 60 = 68700
    // seconds since 1970.
    EXPECT_EQ(evening->timeIntervalSince1970(), 19 * 3600 + 5 * 60);
    EXPECT_EQ(time.string(*evening), "07:05 PM");
}

TEST(DateFormatterTest, RefusesTextThatDoesNotMatchThePatternExactly) {
    const DateFormatter date = formatter("MMM dd, yyyy");
    // Rejected in turn: empty text, trailing text, another layout, an impossible day that is not
    // rolled into March, a misspelt month, and a trailing invalid UTF-8 byte.
    for (const char* text : {"", "Mar 14, 2025 and more", "14/03/2025", "Feb 30, 2025",
                             "Mxr 14, 2025", "Mar 14, 2025\xFF"}) {
        EXPECT_EQ(date.date(text), std::nullopt) << text;
    }
}

TEST(DateFormatterTest, MalformedPatternGivesNoText) {
    // "j" stands for the locale's preferred hour only in skeletons, never in a pattern.
    const DateFormatter f = formatter("hh:mm j");
    // The malformed pattern yields an empty string when formatting and nullopt when parsing.
    EXPECT_EQ(f.string(Date::fromTimeIntervalSince1970(March14At1905)), "");
    EXPECT_EQ(f.date("07:05 7"), std::nullopt);
}

TEST(DateFormatterTest, EachSettingChangedAfterUseTakesEffect) {
    const Date date = Date::fromTimeIntervalSince1970(March14At1905);
    DateFormatter f = formatter("hh:mm a");
    struct Step {
        const char* change;
        std::function<void(DateFormatter&)> apply;
        std::string expected;
    };
    // Each expectation builds on the steps before it: the locale change keeps the 24-hour pattern,
    // and the zone change keeps the German locale.
    const std::vector<Step> steps = {
        {"pattern", [](DateFormatter& d) { d.setDateFormat("MMMM d, HH:mm"); }, "March 14, 19:05"},
        {"locale", [](DateFormatter& d) { d.setLocale(Locale("de_DE")); }, "M\u00e4rz 14, 19:05"},
        {"time zone",
         [](DateFormatter& d) { d.setTimeZone(TimeZone::named("Asia/Tokyo").value()); },
         "M\u00e4rz 15, 04:05"},
        {"malformed pattern", [](DateFormatter& d) { d.setDateFormat("hh:mm j"); }, ""},
        {"assigned", [](DateFormatter& d) { d = formatter("yyyy"); }, "2025"},
    };
    EXPECT_EQ(f.string(date), "07:05 PM");
    for (const Step& step : steps) {
        // The copy is taken before apply, so the later check shows that a copy shares no settings
        // with f.
        const DateFormatter before = f;
        const std::string beforeText = before.string(date);
        step.apply(f);
        EXPECT_EQ(f.string(date), step.expected) << step.change;
        // A copy made before the change keeps the settings it was made with.
        EXPECT_EQ(before.string(date), beforeText) << step.change;
    }
}

TEST(DateFormatterTest, FormatsAndParsesOnSeveralThreadsAtOnce) {
    const DateFormatter f = formatter("MMM dd, yyyy hh:mm a");
    const Date date = Date::fromTimeIntervalSince1970(March14At1905);
    // Each thread adds only into its own element, and the vector is never resized while threads
    // run, so each reference stays valid.
    std::vector<int> matches(4, 0);
    std::vector<std::thread> threads;
    for (int& matched : matches) {
        threads.emplace_back([&f, &date, &matched] {
            for (int i = 0; i < 50; ++i) {
                const std::string text = f.string(date);
                // A round trip counts only when the text matches and parsing it gives back an
                // equal Date; the seconds are :00, so no precision is lost through the minute-only
                // pattern.
                matched += text == "Mar 14, 2025 07:05 PM" && f.date(text) == date;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Four threads of 50 iterations must each succeed every time.
    EXPECT_EQ(matches, std::vector<int>(4, 50));
}

TEST(DateFormatterTest, StartsWithTheCurrentLocaleAndZoneAndNoPattern) {
    const DateFormatter f;
    EXPECT_EQ(f.dateFormat(), "");
    EXPECT_EQ(f.locale(), Locale::current());
    EXPECT_EQ(f.timeZone(), TimeZone::current());
}

TEST(DateTest, CountsFromTheReferenceDate) {
    // 978307200 seconds after 1970 is zero seconds after the reference date, and converting
    // -978307200 back lands on 1970.
    const Date reference = Date::fromTimeIntervalSince1970(978307200);
    EXPECT_EQ(reference.timeIntervalSinceReferenceDate(), 0);
    EXPECT_EQ(Date::fromTimeIntervalSinceReferenceDate(-978307200).timeIntervalSince1970(), 0);
    // The 0.5 second offset shows that fractions of a second take part in comparisons.
    EXPECT_LT(reference, Date::fromTimeIntervalSinceReferenceDate(0.5));

    const double before = static_cast<double>(std::time(nullptr));
    const Date now;
    // time() truncates to whole seconds, so one second is added to the upper bound to cover the
    // fraction the Date may carry.
    const double after = static_cast<double>(std::time(nullptr)) + 1;
    EXPECT_GE(now.timeIntervalSince1970(), before);
    EXPECT_LE(now.timeIntervalSince1970(), after);
}

struct Environment {
    const char* lcAll;
    const char* lcTime;
    const char* lang;
    std::string expected;
};

void PrintTo(const Environment& c, std::ostream* os) {
    *os << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
        << " LC_TIME=" << (c.lcTime ? c.lcTime : "(unset)")
        << " LANG=" << (c.lang ? c.lang : "(unset)");
}

class LocaleCurrentTest : public testing::TestWithParam<Environment> {};

TEST_P(LocaleCurrentTest, ReadsTheUsersSetting) {
    const Environment& c = GetParam();
    const ScopedEnvironment lcAll("LC_ALL", c.lcAll);
    const ScopedEnvironment lcTime("LC_TIME", c.lcTime);
    const ScopedEnvironment lang("LANG", c.lang);
    EXPECT_EQ(Locale::current().identifier(), c.expected);
}

// All unset gives en_US_POSIX; encoding suffixes and @ modifiers are dropped; LC_TIME outranks
// LANG and LC_ALL outranks both; an empty LC_ALL is passed over; C and POSIX names map to
// en_US_POSIX.
INSTANTIATE_TEST_SUITE_P(
    Settings, LocaleCurrentTest,
    testing::Values(Environment{nullptr, nullptr, nullptr, "en_US_POSIX"},
                    Environment{nullptr, nullptr, "en_US.UTF-8", "en_US"},
                    Environment{nullptr, nullptr, "de_DE@euro", "de_DE"},
                    Environment{nullptr, "fr_FR.UTF-8", "en_US.UTF-8", "fr_FR"},
                    Environment{"en_GB", "fr_FR", "de_DE", "en_GB"},
                    Environment{"", nullptr, "en_US.UTF-8", "en_US"},
                    Environment{"C.UTF-8", nullptr, "en_US.UTF-8", "en_US_POSIX"},
                    Environment{nullptr, nullptr, "POSIX", "en_US_POSIX"}));

TEST(TimeZoneTest, KnowsZonesByIdentifier) {
    EXPECT_EQ(TimeZone::named("Asia/Tokyo")->identifier(), "Asia/Tokyo");
    EXPECT_EQ(TimeZone::named("UTC")->identifier(), "UTC");
    // Unknown and empty names give nullopt rather than a fallback zone.
    EXPECT_EQ(TimeZone::named("Nowhere/Atlantis"), std::nullopt);
    EXPECT_EQ(TimeZone::named(""), std::nullopt);
}

TEST(TimeZoneTest, CurrentZoneFollowsTZ) {
    const ScopedEnvironment tz("TZ", "America/New_York");
    EXPECT_EQ(TimeZone::current().identifier(), "America/New_York");
}

}  // namespace
