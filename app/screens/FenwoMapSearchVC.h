#pragma once

#include <memory>
#include <string>

#include "foundation/objects/ClassInfo.h"
#include "mapkit/MapView.h"
#include "shared_ui/SearchTextField.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/Button.h"
#include "uikit/text/Label.h"
#include "uikit/views/ImageView.h"
#include "uikit/views/View.h"

// The map screen: a map, a location panel and five tabs (Map, Point, Home, Travel, Food). A
// tab press underlines its button and reddens its title, clears the other four, and sets the
// panel up for the tab: Map and Point place the search field, Travel shows the route rows and
// the travel durations, Home and Food only touch the field's placeholder and the marks. Point
// also presents the bottom sheet. The marks and the panel's views are the only record of the
// last tab pressed; layout, icons and route rows all come from the storyboard.
class FenwoMapSearchVC : public uikit::ViewController {
  public:
    std::weak_ptr<uikit::View> searchView;
    std::weak_ptr<uikit::View> currentLocationView;
    std::weak_ptr<uikit::View> destinationView;
    std::weak_ptr<uikit::View> addStopView;
    std::weak_ptr<uikit::View> currentLocationTextFieldView;
    std::weak_ptr<uikit::ImageView> currentLocationImageView;
    std::weak_ptr<uikit::ImageView> currentLocationCloseImage;
    std::weak_ptr<uikit::LayoutConstraint> currentLocationLeadingImage;
    std::weak_ptr<uikit::LayoutConstraint> currentLocationHeightImage;
    std::weak_ptr<uikit::LayoutConstraint> currentLocationTrailingImage;
    std::weak_ptr<uikit::Button> currentLocationDropDownBtn;
    std::weak_ptr<uikit::View> destinitionLocationTextFieldView;
    std::weak_ptr<uikit::ImageView> destinitionLocationImageView;
    std::weak_ptr<uikit::Button> destinitionLocationDropDownBtn;
    std::weak_ptr<uikit::View> travelDurationView;
    std::weak_ptr<uikit::View> addStopLocationTextFieldView;
    std::weak_ptr<uikit::ImageView> addStopLocationImage;
    std::weak_ptr<uikit::Button> addStopLocationDropDownBtn;
    std::weak_ptr<uikit::View> addStopSearch;
    std::weak_ptr<uikit::ImageView> bycycleImage;
    std::weak_ptr<uikit::Label> byCycleDuration;
    std::weak_ptr<uikit::ImageView> carImage;
    std::weak_ptr<uikit::Label> carDuration;
    std::weak_ptr<uikit::ImageView> busImage;
    std::weak_ptr<uikit::Label> busDuration;
    std::weak_ptr<uikit::ImageView> walkImage;
    std::weak_ptr<uikit::Label> walkDuration;
    std::weak_ptr<uikit::Button> fenwoMapButton;
    std::weak_ptr<uikit::Button> fenwoPointButton;
    std::weak_ptr<uikit::Button> fenwoHomeButton;
    std::weak_ptr<uikit::Button> fenwoTravelButton;
    std::weak_ptr<uikit::Button> fenwoFoodButton;
    std::weak_ptr<mapkit::MapView> fenwoMapSearch;

    // Made with the screen and kept for its whole life; the first placement puts it into
    // currentLocationTextFieldView.
    const std::shared_ptr<SearchTextField>& searchTextField() const { return searchTextField_; }

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    // The tabs, sent by their buttons; the sender is not read.
    void fenwoMapPressed(const foundation::ObjectRef& sender);
    void fenwoPointPressed(const foundation::ObjectRef& sender);
    void fenwoHomePressed(const foundation::ObjectRef& sender);
    void fenwoTravePressed(const foundation::ObjectRef& sender);
    void fenwoFood(const foundation::ObjectRef& sender);

    // Place the search field in the panel, with its icon and placeholder for searching or for
    // pinning locations. Each placement activates three more constraints, the same as before.
    void showSearchLocationsField();
    void showPinLocationsField();

    static foundation::ClassInfo describeClass();

  private:
    void placeSearchField(const std::string& iconName, const std::string& placeholder);
    void hideRouteParts();
    // Sets the image of the drop-down button when the image loads; otherwise it keeps its own.
    void setDropDownImage(const std::string& imageName);
    void presentBottomSheet();

    const std::shared_ptr<SearchTextField> searchTextField_ = SearchTextField::create();
};
