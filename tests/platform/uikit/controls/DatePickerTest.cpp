#include <gtest/gtest.h>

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
    const Date before;
    auto picker = DatePicker::create();
    const Date after;
    EXPECT_EQ(picker->datePickerMode(), Mode::dateAndTime);
    EXPECT_GE(picker->date(), before);
    EXPECT_LE(picker->date(), after);
    EXPECT_EQ(picker->intrinsicContentSize(), (coregraphics::Size{320, 216}));
}

TEST(DatePickerTest, APersonsChoiceIsReportedOnlyWhenTheDateChanges) {
    auto picker = DatePicker::create();
    std::vector<Date> changes;
    picker->addAction([&](uikit::Control&) { changes.push_back(picker->date()); },
                      uikit::valueChanged);
    const Date march14 = Date::fromTimeIntervalSince1970(1741979100);

    picker->setDate(Date::fromTimeIntervalSince1970(0));
    EXPECT_TRUE(changes.empty()) << "code setting the date sends nothing";

    EXPECT_TRUE(picker->choose(march14));
    EXPECT_TRUE(picker->choose(march14));
    EXPECT_EQ(picker->date(), march14);
    EXPECT_EQ(changes, std::vector<Date>{march14});

    picker->setEnabled(false);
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
    for (const Case& c : cases) {
        auto picker = std::dynamic_pointer_cast<DatePicker>(
            foundation::ClassRegistry::shared().instantiate("UIDatePicker"));
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->setValueForKey("datePickerMode", c.value));
        EXPECT_EQ(picker->datePickerMode(), c.expected) << c.value;
        EXPECT_EQ(picker->valueForKey("datePickerMode"),
                  foundation::Value(static_cast<double>(static_cast<int>(c.expected))));
    }
}

}  // namespace
