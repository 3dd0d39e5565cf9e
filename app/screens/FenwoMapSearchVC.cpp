/*
 * Drives the map search screen's five tabs. Each tab handler marks its own button with a red
 * bottom border and red title and clears the other four, then shows or hides the route rows and
 * adjusts the shared search field. Map and Point re-place that field through placeSearchField with
 * their own icon and placeholder; Travel hides the search view and reveals the current-location,
 * destination, add-stop and duration rows. Home and Food change only the tab marks, the drop-down
 * image and, for Home, the placeholder. Point also presents a new bottom sheet.
 */
#include "screens/FenwoMapSearchVC.h"

#include "foundation/objects/ClassBuilder.h"
#include "screens/BottomSheetViewController.h"
#include "screens/ViewBottomBorder.h"
#include "shared_ui/TextFieldStyling.h"
#include "shared_ui/ViewStyling.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/views/Color.h"
#include "uikit/views/Image.h"

namespace {

// Outlets the storyboard left unconnected are skipped rather than trusted.
template <class V>
void setHidden(const std::weak_ptr<V>& outlet, bool hidden) {
    if (auto view = outlet.lock()) {
        view->setHidden(hidden);
    }
}

void setConstant(const std::weak_ptr<uikit::LayoutConstraint>& outlet,
                 coregraphics::CGFloat constant) {
    if (auto constraint = outlet.lock()) {
        constraint->setConstant(constant);
    }
}

// The selected tab's look is a red bottom border and a red title in the normal state; clear
// removes the border and turns the title white.
void mark(const std::weak_ptr<uikit::Button>& tab) {
    if (auto button = tab.lock()) {
        addBottomBorder(*button, uikit::Color::red());
        button->setTitleColor(uikit::Color::red(), uikit::ControlState::normal);
    }
}

void clear(const std::weak_ptr<uikit::Button>& tab) {
    if (auto button = tab.lock()) {
        removeBottomBorder(*button);
        button->setTitleColor(uikit::Color::white(), uikit::ControlState::normal);
    }
}

}  // namespace

uikit::StatusBarStyle FenwoMapSearchVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

// The first layout matches the Map tab's, except that no tab is marked and the current-location
// view keeps its storyboard visibility.
void FenwoMapSearchVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    if (auto map = fenwoMapSearch.lock()) {
        // Without the map outlet the map keeps its storyboard type.
        map->setMapType(mapkit::MapType::hybridFlyover);
    }
    showSearchLocationsField();
    setHidden(destinationView, true);
    setHidden(addStopView, true);
    setHidden(currentLocationImageView, true);
    setHidden(currentLocationCloseImage, true);
    setHidden(travelDurationView, true);
    setDropDownImage("searchLocation");
}

void FenwoMapSearchVC::fenwoMapPressed(const foundation::ObjectRef&) {
    // Unhiding the current-location row first undoes a state in which the storyboard left it
    // hidden.
    setHidden(currentLocationView, false);
    mark(fenwoMapButton);
    clear(fenwoPointButton);
    clear(fenwoHomeButton);
    clear(fenwoTravelButton);
    clear(fenwoFoodButton);
    setHidden(destinationView, true);
    setHidden(addStopView, true);
    // The field is placed again even when Map is already the shown tab.
    showSearchLocationsField();
    // This hides the parts only Travel reveals: the current-location images and the duration row.
    hideRouteParts();
    setDropDownImage("searchLocation");
}

void FenwoMapSearchVC::showSearchLocationsField() {
    placeSearchField("searchLocation", "Search Locations");
}

// Point uses the same layout as Map but with a pin icon, the "LeftActionable" drop-down image, and
// a sheet presented on top.
void FenwoMapSearchVC::fenwoPointPressed(const foundation::ObjectRef&) {
    setHidden(currentLocationView, false);
    setDropDownImage("LeftActionable");
    mark(fenwoPointButton);
    clear(fenwoMapButton);
    clear(fenwoHomeButton);
    clear(fenwoTravelButton);
    clear(fenwoFoodButton);
    setHidden(destinationView, true);
    setHidden(addStopView, true);
    showPinLocationsField();
    hideRouteParts();
    // The sheet comes last, after the search field has been placed and the route parts hidden.
    presentBottomSheet();
}

void FenwoMapSearchVC::showPinLocationsField() {
    placeSearchField("Vector", "Pin Locations");
}

void FenwoMapSearchVC::fenwoHomePressed(const foundation::ObjectRef&) {
    setDropDownImage("LeftActionable");
    clear(fenwoPointButton);
    clear(fenwoMapButton);
    mark(fenwoHomeButton);
    clear(fenwoTravelButton);
    clear(fenwoFoodButton);
    // Home keeps whatever layout the previous tab left; for example, after Travel the route rows
    // stay visible and only the placeholder becomes "Home Locations".
    searchTextField_->textField()->setPlaceholder("Home Locations");
}

void FenwoMapSearchVC::fenwoTravePressed(const foundation::ObjectRef&) {
    setDropDownImage("LeftActionable");
    clear(fenwoPointButton);
    clear(fenwoMapButton);
    clear(fenwoHomeButton);
    mark(fenwoTravelButton);
    clear(fenwoFoodButton);
    // Travel does not call placeSearchField, so the search field stays where it was last placed,
    // with its last icon.
    setHidden(searchView, true);
    setHidden(currentLocationImageView, false);
    setHidden(currentLocationCloseImage, false);
    // These replace placeSearchField's trailing -10 and height 0; the leading constant is set only
    // here.
    setConstant(currentLocationLeadingImage, 10);
    setConstant(currentLocationHeightImage, 18);
    setConstant(currentLocationTrailingImage, 20);
    setHidden(currentLocationView, false);
    setHidden(destinationView, false);
    setHidden(addStopView, false);
    setHidden(travelDurationView, false);
    searchTextField_->textField()->setPlaceholder("Current Locations");
}

// Food changes only the tab marks and the drop-down image; the rows and the search field stay as
// the previous tab left them.
void FenwoMapSearchVC::fenwoFood(const foundation::ObjectRef&) {
    setDropDownImage("LeftActionable");
    clear(fenwoPointButton);
    clear(fenwoMapButton);
    clear(fenwoHomeButton);
    clear(fenwoTravelButton);
    mark(fenwoFoodButton);
}

void FenwoMapSearchVC::placeSearchField(const std::string& iconName,
                                        const std::string& placeholder) {
    // searchTextField_ and its inner field are used without a check, so both must exist before
    // viewDidLoad or any tab handler runs.
    SearchTextField& field = *searchTextField_;
    uikit::TextField& input = *field.textField();
    // The search view is hidden and the search field is shown in its place.
    setHidden(searchView, true);
    field.setHidden(false);
    // Map and Point both give these two constraints the same values, so switching between those
    // tabs leaves them unchanged.
    setConstant(currentLocationTrailingImage, -10);
    setConstant(currentLocationHeightImage, 0);
    field.imageView()->setImage(uikit::Image::named(iconName));
    input.setPlaceholder(placeholder);
    // The inner field gets a rounded-rect border but clear backgrounds, white text and a light
    // gray placeholder; the outer field gets a 1-point clear border.
    input.setBorderStyle(uikit::TextBorderStyle::roundedRect);
    field.setBackgroundColor(uikit::Color::clear());
    // On the layer itself: unlike the styling kit's cornerRadius, this leaves clipping alone.
    field.layer()->setCornerRadius(10);
    input.setTextColor(uikit::Color::white());
    setPlaceholderColor(input, uikit::Color::lightGray());
    setBorderWidth(field, 1);
    setBorderColor(field, uikit::Color::clear());
    input.setBackgroundColor(uikit::Color::clear());

    // Without the container the field is styled but not placed or constrained.
    auto container = currentLocationTextFieldView.lock();
    if (!container) {
        return;
    }
    container->addSubview(searchTextField_);
    field.setTranslatesAutoresizingMaskIntoConstraints(false);
    // Every placement adds these three again: they repeat the earlier ones exactly, so the
    // layout does not change. The inner field, not the search field, meets the container's
    // leading edge, so the icon sits before the container.
    field.trailingAnchor().constraintEqualTo(container->trailingAnchor())->setActive(true);
    input.leadingAnchor().constraintEqualTo(container->leadingAnchor())->setActive(true);
    field.centerYAnchor().constraintEqualTo(container->centerYAnchor())->setActive(true);
}

void FenwoMapSearchVC::hideRouteParts() {
    setHidden(currentLocationImageView, true);
    setHidden(currentLocationCloseImage, true);
    setHidden(travelDurationView, true);
}

void FenwoMapSearchVC::setDropDownImage(const std::string& imageName) {
    // A missing image leaves the drop-down button's current image in place, and so does a missing
    // button.
    if (auto image = uikit::Image::named(imageName)) {
        if (auto button = currentLocationDropDownBtn.lock()) {
            button->setImage(image, uikit::ControlState::normal);
        }
    }
}

// A new sheet each time, from this screen's own storyboard; this screen keeps no reference
// to it. Without a storyboard, or when its scene is not a bottom sheet, nothing is presented.
void FenwoMapSearchVC::presentBottomSheet() {
    if (!storyboard()) {
        return;
    }
    auto sheet = std::dynamic_pointer_cast<BottomSheetViewController>(
        storyboard()->instantiateViewController("BottomSheetViewController"));
    if (!sheet) {
        return;
    }
    // The sheet's root view is made clear, so the map shows through around the sheet's content.
    sheet->view()->setBackgroundColor(uikit::Color::clear());
    present(sheet, true, nullptr);
}

foundation::ClassInfo FenwoMapSearchVC::describeClass() {
    using Screen = FenwoMapSearchVC;
    // The action strings "fenwoTravePressed:" and "fenwoFood:" are used as they stand and must
    // match the storyboard's connections exactly.
    return foundation::ClassBuilder<Screen>("FenwoMapSearchVC", "UIViewController")
        .withCoder([](foundation::Coder& coder) {
            return uikit::ViewController::makeWithCoder<Screen>(coder);
        })
        .outlet("searchView", &Screen::searchView)
        .outlet("currentLocationView", &Screen::currentLocationView)
        .outlet("destinationView", &Screen::destinationView)
        .outlet("addStopView", &Screen::addStopView)
        .outlet("currentLocationTextFieldView", &Screen::currentLocationTextFieldView)
        .outlet("currentLocationImageView", &Screen::currentLocationImageView)
        .outlet("currentLocationCloseImage", &Screen::currentLocationCloseImage)
        .outlet("currentLocationLeadingImage", &Screen::currentLocationLeadingImage)
        .outlet("currentLocationHeightImage", &Screen::currentLocationHeightImage)
        .outlet("currentLocationTrailingImage", &Screen::currentLocationTrailingImage)
        .outlet("currentLocationDropDownBtn", &Screen::currentLocationDropDownBtn)
        .outlet("destinitionLocationTextFieldView", &Screen::destinitionLocationTextFieldView)
        .outlet("destinitionLocationImageView", &Screen::destinitionLocationImageView)
        .outlet("destinitionLocationDropDownBtn", &Screen::destinitionLocationDropDownBtn)
        .outlet("travelDurationView", &Screen::travelDurationView)
        .outlet("addStopLocationTextFieldView", &Screen::addStopLocationTextFieldView)
        .outlet("addStopLocationImage", &Screen::addStopLocationImage)
        .outlet("addStopLocationDropDownBtn", &Screen::addStopLocationDropDownBtn)
        .outlet("addStopSearch", &Screen::addStopSearch)
        .outlet("bycycleImage", &Screen::bycycleImage)
        .outlet("byCycleDuration", &Screen::byCycleDuration)
        .outlet("carImage", &Screen::carImage)
        .outlet("carDuration", &Screen::carDuration)
        .outlet("busImage", &Screen::busImage)
        .outlet("busDuration", &Screen::busDuration)
        .outlet("walkImage", &Screen::walkImage)
        .outlet("walkDuration", &Screen::walkDuration)
        .outlet("fenwoMapButton", &Screen::fenwoMapButton)
        .outlet("fenwoPointButton", &Screen::fenwoPointButton)
        .outlet("fenwoHomeButton", &Screen::fenwoHomeButton)
        .outlet("fenwoTravelButton", &Screen::fenwoTravelButton)
        .outlet("fenwoFoodButton", &Screen::fenwoFoodButton)
        .outlet("fenwoMapSearch", &Screen::fenwoMapSearch)
        .action("fenwoMapPressed:", &Screen::fenwoMapPressed)
        .action("fenwoPointPressed:", &Screen::fenwoPointPressed)
        .action("fenwoHomePressed:", &Screen::fenwoHomePressed)
        .action("fenwoTravePressed:", &Screen::fenwoTravePressed)
        .action("fenwoFood:", &Screen::fenwoFood)
        .build();
}
