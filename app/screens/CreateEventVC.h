#pragma once

#include <map>
#include <memory>
#include <string>

#include "foundation/objects/ClassInfo.h"
#include "shared_ui/GradientSlider.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/Button.h"
#include "uikit/controls/DatePicker.h"
#include "uikit/controls/TextField.h"
#include "uikit/text/Label.h"
#include "uikit/views/View.h"

// The form for composing an event: name, priority, location, start time and date, reminders,
// repeat days, invitations and a colour. It keeps what the person chooses in its controls
// (and the repeat days in selectedDays) and sends or saves nothing.
class CreateEventVC : public uikit::ViewController {
  public:
    using CGFloat = coregraphics::CGFloat;

    std::weak_ptr<uikit::View> topView;
    std::weak_ptr<uikit::TextField> nameTextField;
    std::weak_ptr<uikit::Label> normalPriorityLabel;
    std::weak_ptr<uikit::Label> midlevelPriorityLabel;
    std::weak_ptr<uikit::Label> highLevelPriorityLabel;
    std::weak_ptr<uikit::Label> locationLabel;
    std::weak_ptr<uikit::Label> startTimeLabel;
    std::weak_ptr<uikit::Label> startDateLabel;
    std::weak_ptr<uikit::Label> eventRemainderAlertTimeLabel;
    std::weak_ptr<uikit::Label> locationRemainderAlertTimeLabel;
    std::weak_ptr<uikit::Label> extraTimeRemainderLabel;
    std::weak_ptr<uikit::Label> statMapRemainderLabel;
    std::weak_ptr<uikit::Label> inviteFriendLabel;
    std::weak_ptr<uikit::Label> inviteGroupLabel;
    std::weak_ptr<uikit::TextField> friendsNameTextField;
    std::weak_ptr<uikit::TextField> emailTextField;
    std::weak_ptr<uikit::TextField> enterPhoneNumber;
    std::weak_ptr<uikit::Button> normalRadioButton;
    std::weak_ptr<uikit::Button> midLevelRadioButton;
    std::weak_ptr<uikit::Button> heighLevelRadioButton;
    std::weak_ptr<uikit::Button> monButton;
    std::weak_ptr<uikit::Button> tueButton;
    std::weak_ptr<uikit::Button> wedButton;
    std::weak_ptr<uikit::Button> thuButton;
    std::weak_ptr<uikit::Button> friButton;
    std::weak_ptr<uikit::Button> satButton;
    std::weak_ptr<uikit::Button> sunButton;
    std::weak_ptr<GradientSlider> hueSlider;
    std::weak_ptr<GradientSlider> brightnessSlider;
    std::weak_ptr<uikit::View> startTimeView;
    std::weak_ptr<uikit::View> startDateView;

    // Neither is ever assigned by the screen: each sheet brings a picker of its own.
    std::shared_ptr<uikit::DatePicker> datePicker;
    std::shared_ptr<uikit::DatePicker> timePicker;
    // The repeat days by weekday button title.
    std::map<std::string, bool> selectedDays{{"Mon", false}, {"Tue", false}, {"Wed", false},
                                             {"Thu", false}, {"Fri", false}, {"Sat", false},
                                             {"Sun", false}};

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    // Selects the tapped priority and deselects the other two.
    void buttonTapped(const std::shared_ptr<uikit::Button>& sender);
    // Turns the tapped weekday on or off.
    void weakButtonTapped(const std::shared_ptr<uikit::Button>& sender);
    void mondayPressed() {}
    void tuesdayPressed() {}
    void wednesdayPressed() {}
    void thursdayPressed() {}
    void fridayPressed() {}
    void saturdayPresses() {}
    void sundayPressed() {}
    void startTimePressed();
    void startDatePressed();
    void locationPressed() {}
    void dismissDatePicker();

    void applyPlaceholderColors();
    void setUpPriorityButtons();
    void setUpWeekdayButtons();
    void setUpColorSliders();
    // The hue slider's callback: the hue becomes the brightness slider's bright end and the
    // colour of both thumbs.
    void hueChanged(GradientSlider& slider, CGFloat value);
    // Shows a sheet with a fresh picker; its "Select" writes the picked date into the label.
    void showDatePicker(uikit::DatePickerMode mode, const std::string& format,
                        const std::weak_ptr<uikit::Label>& target);
    // Writes the picker's date into the label in the format, and prints it. An unconnected
    // label gets nothing.
    void applyPickedDate(const uikit::DatePicker& picker, const std::string& format,
                         const std::shared_ptr<uikit::Label>& target);

    static foundation::ClassInfo describeClass();
};
