/*
 * Checks DatePicker's defaults, when it reports a change, and how storyboard numbers map to modes
 * and styles. It also tests DateWheels, which turns one wheel of a date by some rows and renders
 * each wheel's text for a locale and time zone. The wheels are tested on their own, with English
 * and UTC fixed so the expected seconds are exact.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "foundation/objects/ClassRegistry.h"
#include "foundation/text/Date.h"
#include "uikit/RegisterClasses.h"
#include "uikit/controls/DatePicker.h"

namespace {

using foundation::Date;
using uikit::DatePicker;
using Mode = uikit::DatePickerMode;

TEST(DatePickerTest, ANewPickerShowsTheMomentOfItsCreationWithDateAndTime) {
    // The picker's date must fall between two Dates taken just before and just after creation.
    const Date before;
    auto picker = DatePicker::create();
    const Date after;
    EXPECT_EQ(picker->datePickerMode(), Mode::dateAndTime);
    EXPECT_GE(picker->date(), before);
    EXPECT_LE(picker->date(), after);
    // 320 by 216 is the picker's size before any layout.
    EXPECT_EQ(picker->intrinsicContentSize(), (coregraphics::Size{320, 216}));
}

TEST(DatePickerTest, APersonsChoiceIsReportedOnlyWhenTheDateChanges) {
    auto picker = DatePicker::create();
    std::vector<Date> changes;
    // The action reads the picker's date when it is sent, so the log holds the value after the
    // change.
    picker->addAction([&](uikit::Control&) { changes.push_back(picker->date()); },
                      uikit::valueChanged);
    const Date march14 = Date::fromTimeIntervalSince1970(1741979100);

    picker->setDate(Date::fromTimeIntervalSince1970(0));
    EXPECT_TRUE(changes.empty()) << "code setting the date sends nothing";

    EXPECT_TRUE(picker->choose(march14));
    // Choosing the same date again still returns true but sends no second valueChanged.
    EXPECT_TRUE(picker->choose(march14));
    EXPECT_EQ(picker->date(), march14);
    EXPECT_EQ(changes, std::vector<Date>{march14});

    picker->setEnabled(false);
    // A disabled picker refuses a choice and keeps its date.
    EXPECT_FALSE(picker->choose(Date::fromTimeIntervalSince1970(0)));
    EXPECT_EQ(picker->date(), march14);
    EXPECT_EQ(changes.size(), 1u);
}

TEST(DatePickerTest, AStoryboardMakesItByNameAndSetsItsModeByThePlatformsNumbers) {
    uikit::registerClasses();
    struct Case {
        double value;
        Mode expected;
    };
    // A number that names no mode leaves the mode as it was.
    const Case cases[] = {
        {0, Mode::time},           {1, Mode::date},        {2, Mode::dateAndTime},
        {3, Mode::countDownTimer}, {4, Mode::dateAndTime}, {-1, Mode::dateAndTime},
    };
    // Values 0 to 3 name the four modes. 4 and -1 leave the default dateAndTime, yet
    // setValueForKey still returns true for them.
    for (const Case& c : cases) {
        auto picker = std::dynamic_pointer_cast<DatePicker>(
            foundation::ClassRegistry::shared().instantiate("UIDatePicker"));
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->setValueForKey("datePickerMode", c.value));
        EXPECT_EQ(picker->datePickerMode(), c.expected) << c.value;
        // valueForKey reports the mode as its enum number held in a double.
        EXPECT_EQ(picker->valueForKey("datePickerMode"),
                  foundation::Value(static_cast<double>(static_cast<int>(c.expected))));
    }
}

TEST(DatePickerTest, EachWheelTurnsItsOwnFieldAndShowsItInTheLocale) {
    // Dereferenced directly, so the test relies on the UTC zone being found.
    const auto utc = *foundation::TimeZone::named("UTC");
    const foundation::Locale english("en_US");
    // 14 March 2025, 19:05 UTC; 31 January 2024 for the short month after it.
    const double march14 = 1741979100;
    const double january31 = 1706659200;
    auto at = [](double seconds) { return Date::fromTimeIntervalSince1970(seconds); };
    constexpr double hour = 3600;
    constexpr double day = 86400;
    struct Case {
        Mode mode;
        double from;
        std::size_t wheel;
        int rows;
        std::optional<double> expected;  // none: the wheel has no such row
    };
    // Month wheel: one row forward from a 31-day month adds 31 days. Three rows back wraps to the
    // twelfth month of the same year, 275 days on. From the 31st, one row lands on the 29th, 29
    // days on. Day wheel: 14 plus 20 is 34, which wraps past 31 to 3, 11 days earlier. Time
    // wheels: 7 PM plus 5 hours wraps within twelve to 12:05 PM, 7 hours back. 5 minutes minus 6
    // wraps to 59, 54 minutes on. The half wheel has one row before PM and none after it.
    const Case cases[] = {
        {Mode::date, march14, 0, 1, march14 + 31 * day},      // April
        {Mode::date, march14, 0, -3, march14 + 275 * day},    // December, same year
        {Mode::date, january31, 0, 1, january31 + 29 * day},  // February 29 at most
        {Mode::date, march14, 1, 20, march14 - 11 * day},     // days go round: 3 March
        {Mode::date, march14, 2, 1, march14 + 365 * day},
        {Mode::time, march14, 0, 5, march14 - 7 * hour},  // 12:05 PM: hours keep their half
        {Mode::time, march14, 1, -6, march14 + 54 * 60},  // 7:59: minutes go round
        {Mode::time, march14, 2, -1, march14 - 12 * hour},
        {Mode::time, march14, 2, 1, std::nullopt},
        {Mode::dateAndTime, march14, 0, 20, march14 + 20 * day},
    };
    for (const Case& c : cases) {
        // A fresh DateWheels for each case; in dateAndTime mode wheel 0 steps whole days without
        // wrapping.
        const uikit::DateWheels wheels(c.mode, english, utc);
        const auto turned = wheels.turned(at(c.from), c.wheel, c.rows);
        // A nullopt result must match a case that expects no such row.
        ASSERT_EQ(turned.has_value(), c.expected.has_value()) << c.wheel << " " << c.rows;
        if (turned) {
            EXPECT_EQ(*turned, at(*c.expected))
                << static_cast<int>(c.mode) << " wheel " << c.wheel << " by " << c.rows;
        }
    }

    struct Shown {
        Mode mode;
        std::vector<std::string> texts;
    };
    // The third argument of text is a reference moment; with the epoch, far from march14, the day
    // wheel spells out its date.
    const Date earlier = at(0);
    for (const Shown& s :
         {Shown{Mode::date, {"March", "14", "2025"}}, Shown{Mode::time, {"7", "05", "PM"}},
          Shown{Mode::dateAndTime, {"Fri Mar 14", "7", "05", "PM"}}}) {
        const uikit::DateWheels wheels(s.mode, english, utc);
        ASSERT_EQ(wheels.wheels().size(), s.texts.size());
        for (std::size_t i = 0; i < s.texts.size(); ++i) {
            EXPECT_EQ(wheels.text(at(march14), i, earlier), s.texts[i]);
        }
    }
    const uikit::DateWheels both(Mode::dateAndTime, english, utc);
    // One hour later is the same day, so the day wheel reads "Today".
    EXPECT_EQ(both.text(at(march14), 0, at(march14 + hour)), "Today");
}

TEST(DatePickerTest, TheAutomaticStyleIsWheelsAndStoryboardsChooseTheCompactOne) {
    uikit::registerClasses();
    auto picker = std::dynamic_pointer_cast<DatePicker>(
        foundation::ClassRegistry::shared().instantiate("UIDatePicker"));
    ASSERT_NE(picker, nullptr);
    // A picker made from the registry starts in the wheels style.
    EXPECT_EQ(picker->datePickerStyle(), uikit::DatePickerStyle::wheels);
    EXPECT_TRUE(picker->setValueForKey("preferredDatePickerStyle", foundation::Value(2.0)));
    EXPECT_EQ(picker->datePickerStyle(), uikit::DatePickerStyle::compact);
    // 3 fails validation, and setting it anyway keeps the compact style.
    EXPECT_FALSE(picker->validateValueForKey("preferredDatePickerStyle", foundation::Value(3.0)))
        << "no inline calendar here";
    picker->setValueForKey("preferredDatePickerStyle", foundation::Value(3.0));
    EXPECT_EQ(picker->datePickerStyle(), uikit::DatePickerStyle::compact);
}

}  // namespace
