/*
 * Sets up the event form after its view loads: hairlines on the header, gray placeholders, targets
 * on the priority and weekday buttons, and the hue slider's callback. The three priority buttons
 * act as one radio group by swapping their images, while each weekday button toggles on its own
 * and records its state in selectedDays under its title. Moving the hue slider recolours the
 * brightness slider's bright end and both thumbs. Start time and start date each open an action
 * sheet with a new picker whose "Select" writes formatted text into the matching label.
 */
#include "screens/CreateEventVC.h"

#include <initializer_list>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/Console.h"
#include "foundation/text/DateFormatter.h"
#include "quartzcore/Transaction.h"
#include "shared_ui/Hairlines.h"
#include "shared_ui/TextFieldStyling.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/controllers/AlertAction.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/views/Color.h"
#include "uikit/views/Image.h"

namespace {

using uikit::Button;
using uikit::Color;

// A plain coloured dot in the thumb: the colour under no icon.
void colorThumb(GradientSlider& slider, const Color& color) {
    // The thumb's colour is the icon layer's background, so clearing the icon afterwards leaves
    // that background showing as a plain dot.
    slider._thumbIconLayer->setBackgroundColor(color.cgColor());
    slider.setThumbIcon(nullptr);
}

// Runs the body for each outlet that is connected.
template <class T, class Body>
void forEachConnected(std::initializer_list<std::weak_ptr<T>> outlets, Body body) {
    // An outlet whose weak pointer has expired is skipped without a word, so a scene missing any
    // of them still loads.
    for (const auto& outlet : outlets) {
        if (auto object = outlet.lock()) {
            body(*object);
        }
    }
}

}  // namespace

uikit::StatusBarStyle CreateEventVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void CreateEventVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    // Without a connected header no hairlines are drawn.
    if (auto header = topView.lock()) {
        addTopAndBottomBorder(*header, Color::gray(), 0.18);
    }
    // The four set-up steps do not depend on each other, and each skips what the storyboard left
    // unconnected.
    applyPlaceholderColors();
    setUpPriorityButtons();
    setUpWeekdayButtons();
    setUpColorSliders();
}

void CreateEventVC::applyPlaceholderColors() {
    // Only these four text fields get the gray placeholder.
    forEachConnected({nameTextField, emailTextField, enterPhoneNumber, friendsNameTextField},
                     [](uikit::TextField& field) { setPlaceholderColor(field, Color::gray()); });
}

void CreateEventVC::setUpPriorityButtons() {
    // The target string must match the "buttonTapped:" action registered in describeClass; that
    // action dispatches to buttonTapped.
    auto self = sharedAs<CreateEventVC>();
    forEachConnected(
        {normalRadioButton, midLevelRadioButton, heighLevelRadioButton},
        [&self](Button& button) { button.addTarget(self, "buttonTapped:", uikit::touchUpInside); });
}

void CreateEventVC::setUpWeekdayButtons() {
    auto self = sharedAs<CreateEventVC>();
    // The string "weakButtonTapped:" likewise matches the action registered in describeClass.
    forEachConnected({monButton, tueButton, wedButton, thuButton, friButton, satButton, sunButton},
                     [&self](Button& button) {
                         button.addTarget(self, "weakButtonTapped:", uikit::touchUpInside);
                     });
}

void CreateEventVC::setUpColorSliders() {
    // Without a hue slider, no callback is set and no thumb is coloured; the brightness slider
    // keeps its storyboard look.
    auto hue = hueSlider.lock();
    if (!hue) {
        return;
    }
    // The slider lives in this screen's view, so the callback holds the screen weakly: a
    // strong hold would keep the screen alive for ever through its own view.
    std::weak_ptr<CreateEventVC> weakSelf = sharedAs<CreateEventVC>();
    // The callback's third, bool argument is ignored.
    hue->setActionBlock([weakSelf](GradientSlider& slider, CGFloat value, bool) {
        if (auto self = weakSelf.lock()) {
            self->hueChanged(slider, value);
        }
    });
    // The hue thumb starts at hue 0.5 with full saturation and brightness, but the brightness
    // slider's bright end stays unset until the first hue change.
    colorThumb(*hue, Color::withHSBA(0.5, 1, 1, 1));
}

void CreateEventVC::hueChanged(GradientSlider& slider, CGFloat value) {
    // The slider's value is used as the hue as it stands, always with full saturation, brightness
    // and alpha.
    const Color color = Color::withHSBA(value, 1, 1, 1);
    auto brightness = brightnessSlider.lock();
    // With actions disabled, the brightness track's new gradient and the hue thumb's colour change
    // at once, without implicit animation.
    quartzcore::Transaction::begin();
    quartzcore::Transaction::setDisableActions(true);
    // A missing brightness slider leaves only the hue thumb recoloured.
    if (brightness) {
        brightness->setMaxColor(color);
        brightness->refreshTrackGradient();
    }
    colorThumb(slider, color);
    quartzcore::Transaction::commit();
    // Outside the transaction on purpose: the brightness thumb changes colour with the
    // platform's implicit animation.
    if (brightness) {
        colorThumb(*brightness, color);
    }
}

void CreateEventVC::buttonTapped(const std::shared_ptr<Button>& sender) {
    if (!sender) {
        return;
    }
    // Both passes below go over the same three weak pointers.
    const std::initializer_list<std::weak_ptr<Button>> radioButtons{
        normalRadioButton, midLevelRadioButton, heighLevelRadioButton};
    // Clearing all three first and then selecting the sender means that, for example, tapping mid
    // after normal leaves normal and high unselected and mid selected.
    forEachConnected(radioButtons, [](Button& button) { button.setSelected(false); });
    sender->setSelected(true);
    // The choice shows through images, not only through the selected state: every button gets the
    // unchecked image first, then the sender gets the red one.
    auto selectedMark = uikit::Image::named("RadioRedButtons");
    auto unselectedMark = uikit::Image::named("RadioButtonsuncheck");
    forEachConnected(radioButtons, [&unselectedMark](Button& button) {
        button.setImage(unselectedMark, uikit::ControlState::normal);
    });
    sender->setImage(selectedMark, uikit::ControlState::normal);
}

void CreateEventVC::weakButtonTapped(const std::shared_ptr<Button>& sender) {
    if (!sender) {
        return;
    }
    // Each tap toggles the state; the background is red while the day is on and clear while it is
    // off.
    sender->setSelected(!sender->isSelected());
    sender->setBackgroundColor(sender->isSelected() ? Color::red() : Color::clear());
    // Tapping "Tue" once sets selectedDays["Tue"] to true and tapping it again sets it back to
    // false. A title outside the seven keys adds a new entry, and a button without title text
    // changes colour but records nothing.
    if (auto day = sender->titleLabel()->text()) {
        selectedDays[*day] = sender->isSelected();
    }
}

void CreateEventVC::startTimePressed() {
    // "hh:mm a" gives a 12-hour time with an AM/PM marker.
    showDatePicker(uikit::DatePickerMode::time, "hh:mm a", startTimeLabel);
}

void CreateEventVC::startDatePressed() {
    // "MMM dd, yyyy" gives an abbreviated month, a two-digit day and a four-digit year.
    showDatePicker(uikit::DatePickerMode::date, "MMM dd, yyyy", startDateLabel);
}

void CreateEventVC::dismissDatePicker() {
    if (datePicker) {
        datePicker->removeFromSuperview();
    }
}

void CreateEventVC::showDatePicker(uikit::DatePickerMode mode, const std::string& format,
                                   const std::weak_ptr<uikit::Label>& target) {
    // Each sheet gets a picker of its own, and the "Select" action captures it, so it lives as
    // long as that action does.
    auto picker = uikit::DatePicker::create();
    picker->setDatePickerMode(mode);
    auto sheet = uikit::AlertController::create("Select Start Date", std::nullopt,
                                                uikit::AlertController::Style::actionSheet);
    auto self = sharedAs<CreateEventVC>();
    // The action holds the screen strongly and the label only weakly; the label is locked when
    // "Select" is tapped, so a label gone by then gets nothing.
    auto select =
        uikit::AlertAction::create("Select", uikit::AlertAction::Style::defaultStyle,
                                   [self, picker, format, target](uikit::AlertAction&) {
                                       self->applyPickedDate(*picker, format, target.lock());
                                   });
    auto cancel = uikit::AlertAction::create("Cancel", uikit::AlertAction::Style::cancel);
    const std::shared_ptr<uikit::View>& sheetView = sheet->view();
    sheetView->addSubview(picker);
    picker->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The picker is pinned 5 points below the sheet's top and 8 points inside each side, where the
    // trailing constant is negative to inset it; with no bottom or height constraint it keeps its
    // own height.
    uikit::LayoutConstraint::activate({
        picker->topAnchor().constraintEqualTo(sheetView->topAnchor(), 5),
        picker->leadingAnchor().constraintEqualTo(sheetView->leadingAnchor(), 8),
        picker->trailingAnchor().constraintEqualTo(sheetView->trailingAnchor(), -8),
    });
    // "Cancel" has no handler, so it changes no label.
    sheet->addAction(cancel);
    sheet->addAction(select);
    present(sheet, true, nullptr);
}

void CreateEventVC::applyPickedDate(const uikit::DatePicker& picker, const std::string& format,
                                    const std::shared_ptr<uikit::Label>& target) {
    // A new formatter is made on each call, set to the format the caller passed.
    foundation::DateFormatter formatter;
    formatter.setDateFormat(format);
    const std::string text = formatter.string(picker.date());
    foundation::Console::print("Selected date: " + text);
    if (target) {
        target->setText(text);
    }
}

foundation::ClassInfo CreateEventVC::describeClass() {
    using C = CreateEventVC;
    // Each outlet and action string must match the storyboard's connection names exactly, trailing
    // colons included; several actions are bound to methods with empty bodies.
    return foundation::ClassBuilder<C>("CreateEventVC", "UIViewController")
        .withCoder([](foundation::Coder& c) { return ViewController::makeWithCoder<C>(c); })
        .outlet("topView", &C::topView)
        .outlet("nameTextField", &C::nameTextField)
        .outlet("normalPriorityLabel", &C::normalPriorityLabel)
        .outlet("midlevelPriorityLabel", &C::midlevelPriorityLabel)
        .outlet("highLevelPriorityLabel", &C::highLevelPriorityLabel)
        .outlet("locationLabel", &C::locationLabel)
        .outlet("startTimeLabel", &C::startTimeLabel)
        .outlet("startDateLabel", &C::startDateLabel)
        .outlet("eventRemainderAlertTimeLabel", &C::eventRemainderAlertTimeLabel)
        .outlet("locationRemainderAlertTimeLabel", &C::locationRemainderAlertTimeLabel)
        .outlet("extraTimeRemainderLabel", &C::extraTimeRemainderLabel)
        .outlet("statMapRemainderLabel", &C::statMapRemainderLabel)
        .outlet("inviteFriendLabel", &C::inviteFriendLabel)
        .outlet("inviteGroupLabel", &C::inviteGroupLabel)
        .outlet("friendsNameTextField", &C::friendsNameTextField)
        .outlet("emailTextField", &C::emailTextField)
        .outlet("enterPhoneNumber", &C::enterPhoneNumber)
        .outlet("normalRadioButton", &C::normalRadioButton)
        .outlet("midLevelRadioButton", &C::midLevelRadioButton)
        .outlet("heighLevelRadioButton", &C::heighLevelRadioButton)
        .outlet("monButton", &C::monButton)
        .outlet("tueButton", &C::tueButton)
        .outlet("wedButton", &C::wedButton)
        .outlet("thuButton", &C::thuButton)
        .outlet("friButton", &C::friButton)
        .outlet("satButton", &C::satButton)
        .outlet("sunButton", &C::sunButton)
        .outlet("hueSlider", &C::hueSlider)
        .outlet("brightnessSlider", &C::brightnessSlider)
        .outlet("startTimeView", &C::startTimeView)
        .outlet("startDateView", &C::startDateView)
        .action("buttonTapped:", &C::buttonTapped)
        .action("weakButtonTapped:", &C::weakButtonTapped)
        .action("mondayPressed:", &C::mondayPressed)
        .action("tuesdayPressed:", &C::tuesdayPressed)
        .action("wednesdayPressed:", &C::wednesdayPressed)
        .action("thursdayPressed:", &C::thursdayPressed)
        .action("fridayPressed:", &C::fridayPressed)
        .action("saturdayPresses:", &C::saturdayPresses)
        .action("sundayPressed:", &C::sundayPressed)
        .action("startTimePressed:", &C::startTimePressed)
        .action("startDatePressed:", &C::startDatePressed)
        .action("locationPressed:", &C::locationPressed)
        .action("dismissDatePicker:", &C::dismissDatePicker)
        .build();
}
