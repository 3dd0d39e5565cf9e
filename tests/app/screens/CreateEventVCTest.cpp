/*
 * Tests the event-creation screen as loaded from the app's storyboard: its header lines and
 * placeholders, priority radio buttons, weekday toggles, date and time action sheets, hue and
 * brightness sliders, picker dismissal and release. The helpers work together. connected turns a
 * weak outlet into a checked shared pointer. thumbColor and drag read and move a GradientSlider's
 * thumb. The fixture taps buttons by accessibility identifier and finds the picker inside the
 * presented sheet. Tests with several cases reload the screen for each case so that state from one
 * case does not carry into the next. The locale is fixed so that formatted times and dates compare
 * as plain strings.
 */
#include "screens/CreateEventVC.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/support/AppEnvironment.h"
#include "foundation/objects/Console.h"
#include "foundation/text/Date.h"
#include "foundation/text/DateFormatter.h"
#include "platform/support/ScopedEnvironment.h"
#include "platform/support/ViewLookup.h"
#include "quartzcore/Transaction.h"
#include "uikit/views/Image.h"
#include "uikit/views/Touch.h"

namespace {

using coregraphics::CGFloat;
using coregraphics::Point;
using testsupport::AppEnvironment;
using testsupport::findView;
using uikit::AlertAction;
using uikit::AlertController;
using uikit::Button;
using uikit::Color;
using uikit::DatePicker;
using uikit::Label;
using Days = std::map<std::string, bool>;

// The seven short weekday keys, all false; a freshly loaded screen is expected to hold exactly
// this, and cases copy it and change single entries.
const Days noDays{{"Mon", false}, {"Tue", false}, {"Wed", false}, {"Thu", false},
                  {"Fri", false}, {"Sat", false}, {"Sun", false}};

// What an outlet points at; the test fails when the storyboard left it unconnected.
template <class T>
std::shared_ptr<T> connected(const std::weak_ptr<T>& outlet) {
    // An outlet that was never set or has expired locks to null; that is reported here and the
    // null is returned as is.
    auto object = outlet.lock();
    EXPECT_NE(object, nullptr) << "outlet not connected";
    return object;
}

// Returns nullopt when the thumb icon layer has no background color, so a test can tell an unset
// color apart from any actual one; otherwise the color is wrapped for comparison with Color
// constants.
std::optional<Color> thumbColor(const GradientSlider& slider) {
    const auto& color = slider._thumbIconLayer->backgroundColor();
    return color ? std::optional(Color(*color)) : std::nullopt;
}

// A finger puts the slider's thumb down at the horizontal position x (slider coordinates).
void drag(const std::shared_ptr<GradientSlider>& slider, CGFloat x) {
    // Layout runs first so that the thumb layer has its position and the bounds their final height
    // before the touch is placed.
    slider->layoutIfNeeded();
    // The touch starts on the thumb itself so that touchesBegan grabs it, then moves to x at half
    // the slider's height; an x outside the bounds, such as -10, is used to test clamping.
    auto touch = uikit::Touch::create(slider->_thumbLayer->position(), slider);
    slider->touchesBegan({touch}, nullptr);
    touch->moveTo(Point(x, slider->bounds().height() / 2));
    slider->touchesMoved({touch}, nullptr);
    slider->touchesEnded({touch}, nullptr);
}

class CreateEventVCTest : public ::testing::Test {
  protected:
    AppEnvironment environment;
    // The sheets' formats depend on the locale.
    testsupport::ScopedEnvironment locale{"LC_ALL", "en_US.UTF-8"};
    std::shared_ptr<CreateEventVC> screen =
        AppEnvironment::loadScreen<CreateEventVC>("CreateEventVC");

    // Once this passes, every test body can dereference screen without checking it again.
    void SetUp() override { ASSERT_NE(screen, nullptr); }

    // A button that is missing under the screen's view and a tap that reports false both fail the
    // test and name the identifier.
    void tap(const std::string& identifier) {
        auto button = findView<Button>(screen->view(), identifier);
        ASSERT_NE(button, nullptr) << identifier;
        ASSERT_TRUE(button->tap()) << identifier;
    }

    // The picker of the sheet on screen, or null.
    std::shared_ptr<DatePicker> sheetPicker() const {
        // Only the direct subviews of the sheet's view are searched, and the first DatePicker
        // found is returned.
        auto sheet = testsupport::presentedAlert(*screen);
        if (!sheet) {
            return nullptr;
        }
        for (const auto& subview : sheet->view()->subviews()) {
            if (auto picker = std::dynamic_pointer_cast<DatePicker>(subview)) {
                return picker;
            }
        }
        return nullptr;
    }

    // Index 0 is the start time label and index 1 the start date label; a label without text
    // counts as an empty string, so the snapshot can be compared before and after.
    std::vector<std::string> labelTexts() const {
        return {connected(screen->startTimeLabel)->text().value_or(""),
                connected(screen->startDateLabel)->text().value_or("")};
    }
};

// 14 March 2025 at 19:05 where the device is.
foundation::Date march14At1905() {
    // value() throws if the string does not parse. Under en_US the time sheet shows this moment as
    // "07:05 PM" and the date sheet as "Mar 14, 2025".
    foundation::DateFormatter formatter;
    formatter.setDateFormat("yyyy-MM-dd HH:mm");
    return formatter.date("2025-03-14 19:05").value();
}

TEST_F(CreateEventVCTest, LoadingDrawsTheHeaderHairlinesAndGreysThePlaceholders) {
    std::vector<coregraphics::Rect> hairlines;
    // Gray sublayers of the header are taken to be hairlines, collected in sublayer order: one
    // 0.18 high at the top and one at the bottom edge. For a header 64 high the bottom one starts
    // at y 63.82.
    for (const auto& layer : connected(screen->topView)->layer()->sublayers()) {
        if (layer->backgroundColor() == Color::gray().cgColor()) {
            hairlines.push_back(layer->frame());
        }
    }
    const CGFloat width = screen->topView.lock()->frame().width();
    const CGFloat height = screen->topView.lock()->frame().height();
    EXPECT_EQ(hairlines, (std::vector<coregraphics::Rect>{{0, 0, width, 0.18},
                                                          {0, height - 0.18, width, 0.18}}));

    // Each of the four fields must have a non-empty placeholder drawn as a single run whose only
    // attribute is a gray foreground color.
    for (const auto& outlet : {screen->nameTextField, screen->friendsNameTextField,
                               screen->emailTextField, screen->enterPhoneNumber}) {
        auto field = connected(outlet);
        ASSERT_TRUE(field->attributedPlaceholder().has_value());
        const auto& runs = field->attributedPlaceholder()->runs();
        ASSERT_EQ(runs.size(), 1u) << *field->placeholder();
        EXPECT_FALSE(field->placeholder()->empty());
        EXPECT_EQ(runs[0].attributes,
                  (foundation::AttributedString::Attributes{
                      {foundation::AttributedString::foregroundColorAttributeName,
                       Color::gray().cgColor()}}));
    }
    // Loading chooses no day and creates neither picker.
    EXPECT_EQ(screen->selectedDays, noDays);
    EXPECT_EQ(screen->datePicker, nullptr);
    EXPECT_EQ(screen->timePicker, nullptr);
}

TEST_F(CreateEventVCTest, ThePriorityTappedLastIsTheOnlyOneSelected) {
    struct Case {
        std::vector<std::string> taps;
        std::size_t selected;
    };
    const std::vector<std::string> radios{"event.normalRadio", "event.midLevelRadio",
                                          "event.highLevelRadio"};
    // Each case lists taps in order and the index into radios that must end up selected; the last
    // case checks that the last tap wins over earlier ones.
    const Case cases[] = {
        {{"event.midLevelRadio"}, 1},
        {{"event.highLevelRadio", "event.highLevelRadio"}, 2},  // tapped again: stays
        {{"event.normalRadio"}, 0},                             // the storyboard's choice tapped
        {{"event.highLevelRadio", "event.midLevelRadio", "event.normalRadio"}, 0},
    };
    const auto selectedMark = uikit::Image::named("RadioRedButtons");
    const auto unselectedMark = uikit::Image::named("RadioButtonsuncheck");
    ASSERT_NE(selectedMark, nullptr);
    ASSERT_NE(unselectedMark, nullptr);
    for (const Case& c : cases) {
        // A fresh screen for each case, so the selections from a previous case do not carry over.
        screen = AppEnvironment::loadScreen<CreateEventVC>("CreateEventVC");
        for (const auto& identifier : c.taps) {
            tap(identifier);
        }
        const std::vector<std::weak_ptr<Button>> outlets{
            screen->normalRadioButton, screen->midLevelRadioButton, screen->heighLevelRadioButton};
        for (std::size_t i = 0; i < radios.size(); ++i) {
            auto button = connected(outlets[i]);
            // The outlet and the view found by identifier must be the same button, so tapping the
            // identifier acts on the outlet that is being checked.
            EXPECT_EQ(button, findView<Button>(screen->view(), radios[i]));
            // Both the selected state and the normal-state image are checked: the selected radio
            // shows RadioRedButtons, the others RadioButtonsuncheck.
            EXPECT_EQ(button->isSelected(), i == c.selected)
                << radios[i] << " after " << c.taps.back();
            EXPECT_EQ(button->imageForState(uikit::ControlState::normal),
                      i == c.selected ? selectedMark : unselectedMark)
                << radios[i] << " after " << c.taps.back();
        }
    }
}

TEST_F(CreateEventVCTest, AWeekdayTogglesUnderItsTitle) {
    struct Case {
        std::optional<std::string> title;
        int taps;
        bool on;
        Days days;
    };
    // The "Tuesday" title adds an eighth key alongside the original seven, and "Tue" stays false.
    Days tuesday = noDays;
    tuesday["Tuesday"] = true;
    const Case cases[] = {
        {"Tue", 2, false, noDays},  // the entry stays, back to false
        {"Tue", 1, true,
         [] {
             Days d = noDays;
             d["Tue"] = true;
             return d;
         }()},
        {"Tuesday", 1, true, tuesday},    // a title that is not a key becomes one
        {std::nullopt, 1, true, noDays},  // no title, no entry
    };
    for (const Case& c : cases) {
        screen = AppEnvironment::loadScreen<CreateEventVC>("CreateEventVC");
        auto button = connected(screen->tueButton);
        // The title is set before tapping, because the key written to selectedDays comes from the
        // button's title; with no title no entry is written.
        button->setTitle(c.title, uikit::ControlState::normal);
        for (int i = 0; i < c.taps; ++i) {
            tap("event.tue");
        }
        const std::string name = c.title.value_or("(no title)");
        EXPECT_EQ(button->isSelected(), c.on) << name;
        // A day that is on has a red background, and one that is off has a clear background.
        EXPECT_EQ(button->backgroundColor(), c.on ? Color::red() : Color::clear()) << name;
        EXPECT_EQ(screen->selectedDays, c.days) << name;
    }
}

TEST_F(CreateEventVCTest, SelectWritesThePickedTimeOrDateAndPrintsIt) {
    struct Case {
        std::string button;
        uikit::DatePickerMode mode;
        std::size_t target;  // in labelTexts()
        std::string expected;
    };
    const Case cases[] = {
        {"event.startTimeButton", uikit::DatePickerMode::time, 0, "07:05 PM"},
        {"event.startDateButton", uikit::DatePickerMode::date, 1, "Mar 14, 2025"},
    };
    for (const Case& c : cases) {
        screen = AppEnvironment::loadScreen<CreateEventVC>("CreateEventVC");
        // Taken before the tap, so the new picker's date must not be earlier than this moment.
        const foundation::Date opened;
        tap(c.button);
        auto sheet = testsupport::presentedAlert(*screen);
        ASSERT_NE(sheet, nullptr) << c.button;
        // Both buttons open a sheet with the same title.
        EXPECT_EQ(sheet->alertTitle(), "Select Start Date");
        EXPECT_EQ(sheet->message(), std::nullopt);
        EXPECT_EQ(sheet->preferredStyle(), AlertController::Style::actionSheet);
        ASSERT_EQ(sheet->actions().size(), 2u);
        EXPECT_EQ(sheet->actions()[0]->title(), "Cancel");
        EXPECT_EQ(sheet->actions()[0]->style(), AlertAction::Style::cancel);
        EXPECT_EQ(sheet->actions()[1]->title(), "Select");
        EXPECT_EQ(sheet->actions()[1]->style(), AlertAction::Style::defaultStyle);

        auto picker = sheetPicker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->datePickerMode(), c.mode);
        EXPECT_FALSE(picker->translatesAutoresizingMaskIntoConstraints());
        EXPECT_GE(picker->date(), opened) << "a fresh picker starts now";
        // Pinned to the sheet's top and sides; its height is its own.
        sheet->view()->layoutIfNeeded();
        const CGFloat sheetWidth = sheet->view()->bounds().width();
        // 8 in from each side and 5 from the top, with a width of sheetWidth - 16 and a height of
        // 216; a 375-wide sheet gives a picker 359 wide. The three constraints are the top and the
        // two sides.
        EXPECT_EQ(picker->frame(), coregraphics::Rect(8, 5, sheetWidth - 16, 216));
        EXPECT_EQ(sheet->view()->constraints().size(), 3u);

        const std::vector<std::string> before = labelTexts();
        // Console capture starts after choosing, so only what the Select action prints is counted.
        ASSERT_TRUE(picker->choose(march14At1905()));
        foundation::Console::Capture console;
        ASSERT_TRUE(sheet->chooseAction("Select"));
        EXPECT_EQ(console.lines(), std::vector<std::string>{"Selected date: " + c.expected});
        // Only the target label takes the new text; the other keeps its earlier value.
        std::vector<std::string> expected = before;
        expected[c.target] = c.expected;
        EXPECT_EQ(labelTexts(), expected);
        // Either action dismisses the sheet.
        EXPECT_EQ(screen->presentedViewController(), nullptr);
    }
}

TEST_F(CreateEventVCTest, CancelLeavesBothLabelsAndPrintsNothing) {
    // Both buttons share one screen, and before is re-read on each pass, so the second pass also
    // confirms that the first cancel left the labels as they were.
    for (const std::string button : {"event.startTimeButton", "event.startDateButton"}) {
        const std::vector<std::string> before = labelTexts();
        tap(button);
        auto picker = sheetPicker();
        ASSERT_NE(picker, nullptr) << button;
        picker->choose(march14At1905());
        foundation::Console::Capture console;
        ASSERT_TRUE(testsupport::presentedAlert(*screen)->chooseAction("Cancel"));
        EXPECT_TRUE(console.lines().empty()) << button;
        EXPECT_EQ(labelTexts(), before) << button;
        EXPECT_EQ(screen->presentedViewController(), nullptr) << button;
    }
}

TEST_F(CreateEventVCTest, EverySheetBringsAFreshPickerAtThePlatformsDefault) {
    tap("event.startTimeButton");
    auto first = sheetPicker();
    ASSERT_NE(first, nullptr);
    // March 14 is selected here so that the reopened picker can be shown not to start from it.
    first->choose(march14At1905());
    testsupport::presentedAlert(*screen)->chooseAction("Select");

    const foundation::Date reopened;
    tap("event.startTimeButton");
    auto second = sheetPicker();
    ASSERT_NE(second, nullptr);
    // The sheet builds a new picker each time, and the screen's own datePicker and timePicker
    // fields stay null.
    EXPECT_NE(second, first);
    EXPECT_GE(second->date(), reopened);
    EXPECT_EQ(screen->datePicker, nullptr);
    EXPECT_EQ(screen->timePicker, nullptr);
    testsupport::presentedAlert(*screen)->chooseAction("Cancel");
}

TEST_F(CreateEventVCTest, TheHueDrivesTheBrightnessSliderAndBothThumbs) {
    auto hue = connected(screen->hueSlider);
    auto brightness = connected(screen->brightnessSlider);
    // A hue of 0.5 on load gives a cyan thumb with no icon image.
    EXPECT_EQ(thumbColor(*hue), Color::cyan()) << "hue 0.5 on load";
    EXPECT_EQ(hue->thumbIcon(), nullptr);
    EXPECT_EQ(hue->_thumbIconLayer->contents(), nullptr);
    EXPECT_EQ(thumbColor(*brightness), Color::white()) << "untouched until the hue moves";

    // Existing animations are cleared so the checks below see only what the drag adds; LayerRef
    // gives the initializer list a single element type.
    for (const auto& layer : {hue->_thumbIconLayer, brightness->_thumbIconLayer,
                              quartzcore::LayerRef(brightness->_trackLayer)}) {
        layer->removeAllAnimations();
    }
    // -10 lies left of the track, so the value clamps to 0, hue 0 is red, and red becomes the hue
    // thumb, the brightness thumb and the top of the brightness gradient.
    drag(hue, -10);
    EXPECT_EQ(hue->value(), 0);
    EXPECT_EQ(thumbColor(*hue), Color::red());
    EXPECT_EQ(thumbColor(*brightness), Color::red());
    EXPECT_EQ(brightness->maxColor(), Color::red());
    EXPECT_EQ(brightness->_trackLayer->colors(),
              (std::vector<coregraphics::Color>{brightness->minColor().cgColor(),
                                                Color::red().cgColor()}));
    // Inside the transaction nothing animates; the brightness thumb changes after it.
    EXPECT_FALSE(hue->_thumbIconLayer->hasAnimationForKey("backgroundColor"));
    EXPECT_FALSE(brightness->_trackLayer->hasAnimationForKey("colors"));
    EXPECT_TRUE(brightness->_thumbIconLayer->hasAnimationForKey("backgroundColor"));
    // Depth 0 shows that every transaction opened during the drag was closed.
    EXPECT_EQ(quartzcore::Transaction::depth(), 0);
}

TEST_F(CreateEventVCTest, DraggingTheBrightnessChangesNothingElse) {
    auto hue = connected(screen->hueSlider);
    auto brightness = connected(screen->brightnessSlider);
    // Snapshot of everything the brightness drag must leave untouched.
    const Color maxColor = brightness->maxColor();
    const auto trackColors = brightness->_trackLayer->colors();
    const auto hueValue = hue->value();
    const std::vector<std::string> labels = labelTexts();

    drag(brightness, 0);
    EXPECT_EQ(brightness->value(), 0);
    EXPECT_EQ(brightness->maxColor(), maxColor);
    EXPECT_EQ(brightness->_trackLayer->colors(), trackColors);
    // The brightness thumb stays white even at value 0.
    EXPECT_EQ(thumbColor(*brightness), Color::white());
    EXPECT_EQ(thumbColor(*hue), Color::cyan());
    EXPECT_EQ(hue->value(), hueValue);
    EXPECT_EQ(labelTexts(), labels);
    EXPECT_EQ(screen->selectedDays, noDays);
}

TEST_F(CreateEventVCTest, DismissingThePickerWithoutOneDoesNothing) {
    const auto subviews = screen->view()->subviews();
    // With no datePicker set, dismissing changes no subviews.
    screen->dismissDatePicker();
    EXPECT_EQ(screen->view()->subviews(), subviews);

    // A picker added by hand is taken off the view again, leaving the subviews as they were
    // before.
    screen->datePicker = DatePicker::create();
    screen->view()->addSubview(screen->datePicker);
    screen->dismissDatePicker();
    EXPECT_EQ(screen->datePicker->superview(), nullptr);
    EXPECT_EQ(screen->view()->subviews(), subviews);
}

TEST_F(CreateEventVCTest, TheHueCallbackDoesNotKeepTheScreenAlive) {
    // A sheet is opened and confirmed first, so the callbacks set up along that path exist when
    // the fixture drops its reference; a callback holding the screen strongly would keep it alive.
    tap("event.startDateButton");
    testsupport::presentedAlert(*screen)->chooseAction("Select");
    std::weak_ptr<CreateEventVC> gone = screen;
    screen.reset();
    EXPECT_TRUE(gone.expired());
}

TEST(EventScreensTest, OnlyTheLocationScreenKeepsTheDefaultStatusBar) {
    // There is no fixture here, so the environment is built before any screen is loaded.
    AppEnvironment environment;
    struct Case {
        std::string identifier;
        std::string className;
        uikit::StatusBarStyle style;
    };
    const Case cases[] = {
        {"CreateEventVC", "CreateEventVC", uikit::StatusBarStyle::lightContent},
        {"EventLocationVC", "EventLocationVC", uikit::StatusBarStyle::defaultStyle},
        {"LocationPopUpVC", "LocationPopUpVC", uikit::StatusBarStyle::lightContent},
    };
    for (const Case& c : cases) {
        auto controller = AppEnvironment::loadScreen<uikit::ViewController>(c.identifier);
        ASSERT_NE(controller, nullptr) << c.identifier;
        // Confirms that each storyboard identifier produces the expected class before its status
        // bar style is checked.
        EXPECT_EQ(controller->className(), c.className);
        EXPECT_EQ(controller->preferredStatusBarStyle(), c.style) << c.identifier;
    }
}

}  // namespace
