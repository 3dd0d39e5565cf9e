/*
 * Tests for the date picker's wheel drawing, its drag handling and its compact style. picker()
 * gives every test a 320 by 216 picker on white, with a fixed locale, a UTC time zone and a fixed
 * date, so the rows, texts and changes checked do not depend on the machine. darkest() gives the
 * lowest red in an area, a measure of how strongly black text is drawn there. The drag test runs
 * its cases in order on one picker, so each case starts from the date the case before left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/support/PixelProbes.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controls/DatePicker.h"

namespace {

using coregraphics::Rect;
using foundation::Date;
using uikit::DatePicker;
using Mode = uikit::DatePickerMode;

// 14 March 2025, 19:05 UTC.
constexpr double march14Seconds = 1741979100;
const Date march14 = Date::fromTimeIntervalSince1970(march14Seconds);

// Offsets the fixed date by whole seconds, for the dates a wheel turn should reach.
Date march14Plus(double seconds) {
    return Date::fromTimeIntervalSince1970(march14Seconds + seconds);
}

std::shared_ptr<DatePicker> picker(Mode mode) {
    auto p = DatePicker::create(Rect(0, 0, 320, 216));
    p->setBackgroundColor(uikit::Color::white());
    p->setLocale(foundation::Locale("en_US"));
    // The named zone is dereferenced without a check.
    p->setTimeZone(*foundation::TimeZone::named("UTC"));
    p->setDatePickerMode(mode);
    p->setDate(march14);
    return p;
}

// The darkest red in the area: how strongly text there is drawn.
double darkest(const coregraphics::Bitmap& picture, const Rect& area) {
    // Starts at 1, so an area with no text reads as white, and samples every half point.
    double least = 1;
    for (double y = area.minY(); y < area.maxY(); y += 0.5) {
        for (double x = area.minX(); x < area.maxX(); x += 0.5) {
            least = std::min(least, picture.colorAtPoint({x, y}).red);
        }
    }
    return least;
}

TEST(DatePickerDrawingTest, WheelsShowTheChosenRowOnABandWithFadingNeighbours) {
    for (Mode mode : {Mode::time, Mode::date, Mode::dateAndTime}) {
        auto p = picker(mode);
        const auto picture = uikit::snapshotView(*p);
        // 108 is half the picker's 216-point height, the middle row's centre.
        const double mid = 108;
        const auto band = picture.colorAtPoint({12, mid});
        EXPECT_LT(band.red, 0.97) << "the grey band behind the middle row";
        EXPECT_GT(band.red, 0.85);
        // Thirty points above the middle the background is plain white, so the grey band is
        // confined to the middle row.
        EXPECT_EQ(picture.colorAtPoint({12, mid - 30}), (coregraphics::Color{1, 1, 1, 1}));

        const std::size_t wheels = p->wheels().wheels().size();
        for (std::size_t i = 0; i < wheels; ++i) {
            const Rect column = p->wheelRect(i);
            const auto row = [&](int n) {
                // Row n is a 24-point strip centred n row heights from the middle, negative
                // upward.
                return Rect(column.minX(), mid + n * DatePicker::rowHeight - 12, column.width(),
                            24);
            };
            const double chosen = darkest(picture, row(0));
            EXPECT_LT(chosen, 0.3) << "wheel " << i << " shows its value in full";
            // Neighbour checks run only where the wheel can turn two rows up; where turned gives
            // nothing, nothing is checked for that wheel.
            if (p->wheels().turned(march14, i, -2)) {  // PM has AM above it, and nothing more
                // The row two above must be at least 0.2 lighter than the chosen row, yet still
                // below 0.9, so it fades without vanishing.
                EXPECT_GT(darkest(picture, row(-2)), chosen + 0.2) << "wheel " << i;
                EXPECT_LT(darkest(picture, row(-2)), 0.9) << "neighbours still show";
            }
        }
    }
}

TEST(DatePickerDrawingTest, DraggingAWheelTurnsItToTheRowItComesToRestOn) {
    auto p = picker(Mode::time);
    int changes = 0;
    // Counts valueChanged events; the cases check the running total.
    p->addAction([&](uikit::Control&) { ++changes; }, uikit::valueChanged);
    const Rect minutes = p->wheelRect(1);

    struct Case {
        Rect wheel;
        double moveBy;
        Date expected;
        int changes;
    };
    // The rows moved count upward: a 10-point drag settles back, and two rows plus 5 points
    // settles two rows on. The AM/PM wheel cannot go below PM, while three rows down from PM
    // reaches AM, 12 hours earlier.
    const Case cases[] = {
        {minutes, -10, march14, 0},                                      // settles back
        {minutes, -2 * DatePicker::rowHeight - 5, march14Plus(120), 1},  // two minutes on
        {minutes, 2 * DatePicker::rowHeight, march14, 2},                // and back
        {p->wheelRect(2), -5 * DatePicker::rowHeight, march14, 2},       // PM has no row below
        {p->wheelRect(2), 3 * DatePicker::rowHeight, march14Plus(-12 * 3600), 3},  // to AM
    };
    for (const Case& c : cases) {
        // Each drag starts at y 100 in the wheel's column and moves halfway, then all the way,
        // before lifting, so the wheel turns through touchesMoved and not in one jump.
        auto finger = uikit::Touch::create({c.wheel.midX(), 100}, p);
        p->touchesBegan({finger}, nullptr);
        finger->moveTo({c.wheel.midX(), 100 + c.moveBy / 2});
        p->touchesMoved({finger}, nullptr);
        finger->moveTo({c.wheel.midX(), 100 + c.moveBy});
        p->touchesMoved({finger}, nullptr);
        p->touchesEnded({finger}, nullptr);
        EXPECT_EQ(p->date(), c.expected) << c.moveBy;
        EXPECT_EQ(changes, c.changes) << c.moveBy;
    }
}

TEST(DatePickerDrawingTest, TheCompactStyleDrawsEachPartInARoundedGreyCapsule) {
    auto p = picker(Mode::dateAndTime);
    p->setPreferredDatePickerStyle(uikit::DatePickerStyle::compact);
    // 19:05 UTC in en_US with the UTC zone gives these two texts, one per capsule.
    EXPECT_EQ(p->compactTexts(), (std::vector<std::string>{"Mar 14, 2025", "7:05 PM"}));
    EXPECT_EQ(p->intrinsicContentSize().height, DatePicker::capsuleHeight);
    p->setFrame(Rect(0, 0, 320, 50));
    const auto picture = uikit::snapshotView(*p);
    const auto capsules = p->capsuleRects();
    ASSERT_EQ(capsules.size(), 2u);
    for (const Rect& capsule : capsules) {
        const auto grey = picture.colorAtPoint({capsule.minX() + 4, capsule.midY()});
        EXPECT_LT(grey.red, 0.97);
        // Half a point in from a capsule's corner the white background shows, so the capsule's
        // corners are rounded.
        EXPECT_EQ(picture.colorAtPoint({capsule.minX() + 0.5, capsule.minY() + 0.5}),
                  (coregraphics::Color{1, 1, 1, 1}))
            << "rounded corners";
        // Text is measured against the capsule's own grey, 6 points in from the sides, and must
        // sit within 2 points of the capsule's centre.
        const auto text = testsupport::inkBounds(picture, capsule.insetBy(6, 2), grey, 0.3);
        ASSERT_TRUE(text.has_value());
        EXPECT_NEAR(text->midX(), capsule.midX(), 2);
    }
    EXPECT_LT(capsules[0].maxX(), capsules[1].minX());
    // Right of the second capsule, at y 25, half the 50-point frame, the picker draws nothing but
    // white.
    EXPECT_EQ(picture.colorAtPoint({capsules[1].maxX() + 4, 25}),
              (coregraphics::Color{1, 1, 1, 1}));
}

}  // namespace
