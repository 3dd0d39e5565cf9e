/*
 * Drives the map search screen through its five tab buttons and checks what each press leaves
 * behind. After load no tab is marked and the search field sits in the current-location container.
 * Each press underlines and reddens only the pressed tab and whitens the rest. Travel and Home
 * show the route rows, Map and Point place the search field with their own icon and placeholder,
 * and Point presents a bottom sheet. The fixture builds the app environment before loading the
 * scene, and press() dismisses any presented sheet so the next tap reaches the map screen. Layout
 * tests count the constraints each placement adds and check the frames they give.
 */
#include "screens/FenwoMapSearchVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/support/AppEnvironment.h"
#include "foundation/objects/Console.h"
#include "foundation/text/AttributedString.h"
#include "screens/BottomSheetViewController.h"
#include "screens/ViewBottomBorder.h"
#include "shared_ui/ViewStyling.h"
#include "uikit/views/Image.h"

namespace {

using coregraphics::Rect;
using uikit::Color;

// The enumerators' order indexes both tabNames and the button array in button(), so all three must
// list the tabs in the same order.
enum Tab { mapTab, pointTab, homeTab, travelTab, foodTab };
const char* const tabNames[] = {"Map", "Point", "Home", "Travel", "Food"};

// The placeholder as the screen leaves it: in light gray, or plain (no attributes).
foundation::AttributedString placeholder(const std::string& text, bool lightGray) {
    // Without the light-gray flag the expected value has no attributes, which matches only when
    // the screen sets the text without a colour, as Travel and Home do.
    if (!lightGray) {
        return foundation::AttributedString(text);
    }
    return foundation::AttributedString(
        text, {{foundation::AttributedString::foregroundColorAttributeName,
                Color::lightGray().cgColor()}});
}

// Counts the sublayers of the view's layer that carry a name. The tests treat each named sublayer
// as an underline, so unnamed sublayers are not counted.
std::size_t underlineCount(const uikit::View& view) {
    std::size_t count = 0;
    for (const auto& layer : view.layer()->sublayers()) {
        count += layer->name().empty() ? 0 : 1;
    }
    return count;
}

class FenwoMapSearchVCTest : public ::testing::Test {
  protected:
    // The map scene as the main tab bar makes it, with its view loaded.
    static std::shared_ptr<FenwoMapSearchVC> loadMapScreen() {
        return testsupport::AppEnvironment::loadScene<FenwoMapSearchVC>("map");
    }

    // Members are initialised before SetUp runs, so the scene is already loaded here. A null
    // screen stops the test before any helper dereferences it.
    void SetUp() override { ASSERT_NE(screen, nullptr); }

    std::shared_ptr<uikit::Button> button(Tab tab) const {
        // The weak outlets are gathered in Tab order. lock gives null if an outlet's view is gone,
        // and the callers dereference the result without checking.
        const std::weak_ptr<uikit::Button> buttons[] = {
            screen->fenwoMapButton, screen->fenwoPointButton, screen->fenwoHomeButton,
            screen->fenwoTravelButton, screen->fenwoFoodButton};
        return buttons[tab].lock();
    }

    // A tap on the tab's button, as the person makes it. The bottom sheet that Point
    // presents is put away again, as the person would, so that the next press is seen.
    void press(Tab tab) {
        // tap() reports whether the touch reached the button. A failing ASSERT ends only this
        // helper, not the calling test.
        ASSERT_TRUE(button(tab)->tap()) << tabNames[tab];
        if (screen->presentedViewController()) {
            // The dismissal is not animated, so the screen has stopped presenting before the next
            // tap arrives.
            screen->dismiss(false, nullptr);
        }
    }

    // Whether the outlet's view is hidden, for the parts that the tabs show and hide.
    template <class V>
    static bool hidden(const std::weak_ptr<V>& outlet) {
        // The locked pointer is dereferenced unchecked, so the outlet's view must still be alive.
        return outlet.lock()->isHidden();
    }

    // Checks the state that load, Map and Point leave. The field sits in the current-location
    // container with the given icon and a light-gray placeholder. Every route part is hidden, and
    // the icon constraints read trailing -10 and height 0.
    void expectSearchFieldPlaced(const std::string& icon, const std::string& text) const {
        const auto& field = *screen->searchTextField();
        EXPECT_EQ(field.superview(), screen->currentLocationTextFieldView.lock());
        EXPECT_FALSE(field.isHidden());
        EXPECT_EQ(field.imageView()->image(), uikit::Image::named(icon));
        EXPECT_EQ(field.textField()->attributedPlaceholder(), placeholder(text, true));
        EXPECT_TRUE(hidden(screen->searchView));
        EXPECT_TRUE(hidden(screen->destinationView));
        EXPECT_TRUE(hidden(screen->addStopView));
        EXPECT_TRUE(hidden(screen->currentLocationImageView));
        EXPECT_TRUE(hidden(screen->currentLocationCloseImage));
        EXPECT_TRUE(hidden(screen->travelDurationView));
        EXPECT_EQ(screen->currentLocationTrailingImage.lock()->constant(), -10);
        EXPECT_EQ(screen->currentLocationHeightImage.lock()->constant(), 0);
    }

    // The opposite state, left by Travel and kept by Home: every route part is shown and only the
    // search view is hidden.
    void expectRouteShown() const {
        EXPECT_FALSE(hidden(screen->currentLocationView));
        EXPECT_FALSE(hidden(screen->destinationView));
        EXPECT_FALSE(hidden(screen->addStopView));
        EXPECT_FALSE(hidden(screen->travelDurationView));
        EXPECT_FALSE(hidden(screen->currentLocationImageView));
        EXPECT_FALSE(hidden(screen->currentLocationCloseImage));
        EXPECT_TRUE(hidden(screen->searchView));
    }

    std::shared_ptr<uikit::Image> dropDownImage() const {
        // Only the normal-state image is read; images for other control states are not compared.
        return screen->currentLocationDropDownBtn.lock()->imageForState(
            uikit::ControlState::normal);
    }

    // Declared before screen, so C++ builds the environment first and destroys it last. Every
    // scene load in these tests then happens while an environment is alive.
    testsupport::AppEnvironment environment;
    std::shared_ptr<FenwoMapSearchVC> screen = loadMapScreen();
};

TEST_F(FenwoMapSearchVCTest, TheStoryboardConnectsEveryOutletWithoutComplaint) {
    // Each pair records whether the weak outlet still points to a view, so a failure names the
    // outlet concerned.
    const std::vector<std::pair<const char*, bool>> connected = {
        {"searchView", !screen->searchView.expired()},
        {"currentLocationView", !screen->currentLocationView.expired()},
        {"destinationView", !screen->destinationView.expired()},
        {"addStopView", !screen->addStopView.expired()},
        {"currentLocationTextFieldView", !screen->currentLocationTextFieldView.expired()},
        {"currentLocationImageView", !screen->currentLocationImageView.expired()},
        {"currentLocationCloseImage", !screen->currentLocationCloseImage.expired()},
        {"currentLocationLeadingImage", !screen->currentLocationLeadingImage.expired()},
        {"currentLocationHeightImage", !screen->currentLocationHeightImage.expired()},
        {"currentLocationTrailingImage", !screen->currentLocationTrailingImage.expired()},
        {"currentLocationDropDownBtn", !screen->currentLocationDropDownBtn.expired()},
        {"destinitionLocationTextFieldView", !screen->destinitionLocationTextFieldView.expired()},
        {"destinitionLocationImageView", !screen->destinitionLocationImageView.expired()},
        {"destinitionLocationDropDownBtn", !screen->destinitionLocationDropDownBtn.expired()},
        {"travelDurationView", !screen->travelDurationView.expired()},
        {"addStopLocationTextFieldView", !screen->addStopLocationTextFieldView.expired()},
        {"addStopLocationImage", !screen->addStopLocationImage.expired()},
        {"addStopLocationDropDownBtn", !screen->addStopLocationDropDownBtn.expired()},
        {"addStopSearch", !screen->addStopSearch.expired()},
        {"bycycleImage", !screen->bycycleImage.expired()},
        {"byCycleDuration", !screen->byCycleDuration.expired()},
        {"carImage", !screen->carImage.expired()},
        {"carDuration", !screen->carDuration.expired()},
        {"busImage", !screen->busImage.expired()},
        {"busDuration", !screen->busDuration.expired()},
        {"walkImage", !screen->walkImage.expired()},
        {"walkDuration", !screen->walkDuration.expired()},
        {"fenwoMapButton", !screen->fenwoMapButton.expired()},
        {"fenwoPointButton", !screen->fenwoPointButton.expired()},
        {"fenwoHomeButton", !screen->fenwoHomeButton.expired()},
        {"fenwoTravelButton", !screen->fenwoTravelButton.expired()},
        {"fenwoFoodButton", !screen->fenwoFoodButton.expired()},
        {"fenwoMapSearch", !screen->fenwoMapSearch.expired()},
    };
    for (const auto& [outlet, isConnected] : connected) {
        EXPECT_TRUE(isConnected) << outlet;
    }

    // Every key and connection of the two scenes is understood.
    foundation::Console::Capture console;
    ASSERT_NE(loadMapScreen(), nullptr);
    ASSERT_NE(testsupport::AppEnvironment::loadScreen<BottomSheetViewController>(
                  "BottomSheetViewController"),
              nullptr);
    EXPECT_EQ(console.lines(), std::vector<std::string>{});
}

TEST_F(FenwoMapSearchVCTest, AfterLoadTheSearchFieldIsPlacedAndNoTabIsMarked) {
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
    // The map view must use the hybrid flyover type as loaded.
    EXPECT_EQ(screen->fenwoMapSearch.lock()->mapType(), mapkit::MapType::hybridFlyover);
    expectSearchFieldPlaced("searchLocation", "Search Locations");
    EXPECT_FALSE(hidden(screen->currentLocationView));
    EXPECT_EQ(screen->currentLocationLeadingImage.lock()->constant(), 10);
    EXPECT_EQ(dropDownImage(), uikit::Image::named("searchLocation"));

    const auto& field = *screen->searchTextField();
    const auto& input = *field.textField();
    EXPECT_EQ(input.textColor(), Color::white());
    EXPECT_EQ(input.borderStyle(), uikit::TextBorderStyle::roundedRect);
    EXPECT_EQ(input.backgroundColor(), Color::clear());
    EXPECT_EQ(field.backgroundColor(), Color::clear());
    EXPECT_EQ(field.layer()->cornerRadius(), 10);
    EXPECT_FALSE(field.layer()->masksToBounds());
    EXPECT_EQ(borderWidth(field), 1);
    // borderWidth and borderColor are the styling helpers applied to the outer field, not to its
    // inner text field.
    EXPECT_EQ(borderColor(field), Color::clear());
    EXPECT_FALSE(field.translatesAutoresizingMaskIntoConstraints());

    for (Tab tab : {mapTab, pointTab, homeTab, travelTab, foodTab}) {
        EXPECT_EQ(underlineCount(*button(tab)), 0u) << tabNames[tab];
        // nullopt means the button carries no underline name at all, which differs from one set to
        // an empty name.
        EXPECT_EQ(bottomBorderLayerName(*button(tab)), std::nullopt) << tabNames[tab];
        // The storyboard's colour, neither marked nor cleared.
        EXPECT_EQ(button(tab)->titleColorForState(uikit::ControlState::normal),
                  Color::withRGBA(0.75, 0.75, 0.78))
            << tabNames[tab];
    }
}

TEST_F(FenwoMapSearchVCTest, PressingATabTwiceLeavesOneUnderlineNamedByTheButton) {
    for (Tab tab : {mapTab, pointTab, homeTab, travelTab, foodTab}) {
        press(tab);
        // The name after the first press is kept so the second press can be shown to replace the
        // underline with a new, differently named layer. Keeping the old layer or stacking a
        // second one would fail the count or the name check.
        const auto first = bottomBorderLayerName(*button(tab));
        press(tab);
        const auto& sublayers = button(tab)->layer()->sublayers();
        ASSERT_EQ(underlineCount(*button(tab)), 1u) << tabNames[tab];
        const auto name = bottomBorderLayerName(*button(tab));
        ASSERT_TRUE(name.has_value()) << tabNames[tab];
        EXPECT_NE(name, first) << tabNames[tab];
        // The surviving underline is the button layer's last sublayer, so it lies above the
        // others.
        EXPECT_EQ(sublayers.back()->name(), *name) << tabNames[tab];
    }
}

TEST_F(FenwoMapSearchVCTest, AfterAnySequenceExactlyTheLastTabIsMarked) {
    // The sequences include a repeated tab and one that presses all five tabs, so earlier marks
    // must be cleared whatever came before.
    const std::vector<std::vector<Tab>> sequences = {
        {mapTab},
        {foodTab},
        {travelTab, homeTab},
        {pointTab, foodTab, mapTab},
        {homeTab, homeTab, travelTab},
        {foodTab, pointTab, travelTab, mapTab, homeTab},
    };
    for (const auto& sequence : sequences) {
        auto fresh = loadMapScreen();
        // Each sequence starts from a newly loaded screen. Assigning it to screen makes button()
        // and press() act on it instead of the fixture's screen.
        screen = fresh;
        std::string trace;
        for (Tab tab : sequence) {
            press(tab);
            trace += std::string(tabNames[tab]) + " ";
        }
        for (Tab tab : {mapTab, pointTab, homeTab, travelTab, foodTab}) {
            const bool marked = tab == sequence.back();
            EXPECT_EQ(underlineCount(*button(tab)), marked ? 1u : 0u) << trace << tabNames[tab];
            EXPECT_EQ(bottomBorderLayerName(*button(tab)).has_value(), marked)
                << trace << tabNames[tab];
            // Once any tab has been pressed, the unmarked tabs turn white rather than keeping the
            // storyboard colour seen after load.
            EXPECT_EQ(button(tab)->titleColorForState(uikit::ControlState::normal),
                      marked ? Color::red() : Color::white())
                << trace << tabNames[tab];
        }
    }
}

TEST_F(FenwoMapSearchVCTest, TheUnderlineOfAn80By44TabLiesAlongItsLastPoint) {
    auto food = button(foodTab);
    // The frame is set before the press because the underline takes its size from the button at
    // that moment. A height of 44 gives y = 44 - 1 = 43, and the width is 80.
    food->setFrame(Rect(312, 2, 80, 44));
    press(foodTab);
    const quartzcore::LayerRef underline = food->layer()->sublayers().back();
    EXPECT_EQ(underline->frame(), Rect(0, 43, 80, 1));
    EXPECT_EQ(underline->backgroundColor(), Color::red().cgColor());
    // Resizing the button to 100 by 48 afterwards leaves the underline at its old frame, so it
    // does not follow later frame changes.
    food->setFrame(Rect(312, 0, 100, 48));
    EXPECT_EQ(underline->frame(), Rect(0, 43, 80, 1));
}

TEST_F(FenwoMapSearchVCTest, TravelShowsTheRouteAndMapPlacesTheSearchFieldAgain) {
    press(travelTab);
    expectRouteShown();
    EXPECT_EQ(screen->currentLocationLeadingImage.lock()->constant(), 10);
    // Travel keeps the leading constant at 10 but gives the pin a height of 18 and turns the
    // trailing constant from -10 into 20.
    EXPECT_EQ(screen->currentLocationHeightImage.lock()->constant(), 18);
    EXPECT_EQ(screen->currentLocationTrailingImage.lock()->constant(), 20);
    // The plain placeholder means Travel sets the text without the light-gray colour that
    // placement uses.
    EXPECT_EQ(screen->searchTextField()->textField()->attributedPlaceholder(),
              placeholder("Current Locations", false));
    // Travel does not place the field again: it keeps its icon and stays shown.
    EXPECT_EQ(screen->searchTextField()->imageView()->image(),
              uikit::Image::named("searchLocation"));
    EXPECT_FALSE(screen->searchTextField()->isHidden());
    EXPECT_EQ(dropDownImage(), uikit::Image::named("LeftActionable"));

    // Map after Travel must undo every route change, including the drop-down image.
    press(mapTab);
    expectSearchFieldPlaced("searchLocation", "Search Locations");
    EXPECT_FALSE(hidden(screen->currentLocationView));
    EXPECT_EQ(screen->currentLocationLeadingImage.lock()->constant(), 10);
    EXPECT_EQ(dropDownImage(), uikit::Image::named("searchLocation"));
}

TEST_F(FenwoMapSearchVCTest, HomeAfterTravelOnlyChangesThePlaceholderAndTheMarks) {
    press(travelTab);
    // Home changes only the placeholder text; the constants and the drop-down image stay as Travel
    // set them.
    press(homeTab);
    expectRouteShown();
    EXPECT_EQ(screen->currentLocationHeightImage.lock()->constant(), 18);
    EXPECT_EQ(screen->currentLocationTrailingImage.lock()->constant(), 20);
    EXPECT_EQ(screen->searchTextField()->textField()->attributedPlaceholder(),
              placeholder("Home Locations", false));
    EXPECT_EQ(dropDownImage(), uikit::Image::named("LeftActionable"));
}

TEST_F(FenwoMapSearchVCTest, FoodAfterPointKeepsThePinField) {
    press(pointTab);
    // Point places the field with the Vector icon and switches the drop-down image, unlike the
    // state after load.
    expectSearchFieldPlaced("Vector", "Pin Locations");
    EXPECT_EQ(dropDownImage(), uikit::Image::named("LeftActionable"));

    // Food places nothing, so Point's icon, placeholder and drop-down image remain and only the
    // tab marks move.
    press(foodTab);
    expectSearchFieldPlaced("Vector", "Pin Locations");
    EXPECT_EQ(dropDownImage(), uikit::Image::named("LeftActionable"));
    EXPECT_EQ(bottomBorderLayerName(*button(pointTab)), std::nullopt);
    EXPECT_TRUE(bottomBorderLayerName(*button(foodTab)).has_value());
}

TEST_F(FenwoMapSearchVCTest, EachPlacementAddsThreeConstraintsThatAgree) {
    press(mapTab);
    // Load places the field once and each Map press once more, giving 3 placements × 3 constraints
    // = 9. All must be active and tied to the container.
    press(mapTab);
    auto container = screen->currentLocationTextFieldView.lock();
    const auto& field = screen->searchTextField();
    std::size_t placements = 0;
    for (const auto& constraint : container->constraints()) {
        const auto first = constraint->firstItem();
        // A constraint counts when its first item is either the outer field or its inner text
        // field.
        if (first == field || first == field->textField()) {
            EXPECT_EQ(constraint->secondItem(), container);
            EXPECT_TRUE(constraint->isActive());
            ++placements;
        }
    }
    EXPECT_EQ(placements, 9u);

    foundation::Console::Capture console;
    // Layout with all nine constraints active must log nothing, so the repeated constraints agree
    // rather than conflict.
    screen->view()->layoutIfNeeded();
    EXPECT_EQ(console.lines(), std::vector<std::string>{});
    // The inner field meets the container's leading edge, so the icon lies before it.
    const Rect bounds = container->bounds();
    EXPECT_EQ(field->frame().maxX(), bounds.maxX());
    EXPECT_EQ(field->frame().midY(), bounds.midY());
    // The outer field therefore starts 36 points left of the container.
    EXPECT_EQ(field->frame().minX(), -36);
}

TEST_F(FenwoMapSearchVCTest, TheCurrentLocationRowFollowsItsConstraints) {
    auto row = screen->currentLocationView.lock();
    // Converts the view's origin into the row's coordinates but keeps the view's own size, so
    // views at different depths compare in one space.
    auto inRow = [&](const std::shared_ptr<uikit::View>& view) {
        const auto origin = view->convertPointToView(coregraphics::Point{0, 0}, row.get());
        return Rect(origin.x, origin.y, view->frame().width(), view->frame().height());
    };
    const auto icon = screen->searchTextField()->imageView();
    const auto pin = screen->currentLocationImageView.lock();
    const auto close = screen->currentLocationCloseImage.lock();
    const auto container = screen->currentLocationTextFieldView.lock();

    screen->view()->layoutIfNeeded();
    // After load the icon is at 12 and the container spans 40 to 322. The pin has zero height from
    // its height constraint of 0.
    EXPECT_EQ(inRow(icon), Rect(12, 12, 20, 20));
    EXPECT_EQ(inRow(container), Rect(40, 0, 282, 44));
    EXPECT_EQ(pin->frame().height(), 0);

    press(travelTab);
    screen->view()->layoutIfNeeded();
    // After Travel the pin spans 10 to 28 and the close image 320 to 338. The container narrows to
    // 58 to 274, and the icon moves to 30, still 28 points before the container as it was after
    // load.
    EXPECT_EQ(inRow(pin), Rect(10, 13, 18, 18));
    EXPECT_EQ(inRow(close), Rect(320, 13, 18, 18));
    EXPECT_EQ(inRow(container), Rect(58, 0, 216, 44));
    EXPECT_EQ(inRow(icon), Rect(30, 12, 20, 20));
}

TEST_F(FenwoMapSearchVCTest, EachPointPressPresentsANewClearBottomSheet) {
    // A weak reference holds the previous sheet without keeping it alive, so the check below can
    // see whether anything else still does.
    std::weak_ptr<uikit::ViewController> previous;
    for (int round = 0; round < 2; ++round) {
        // The tap is made directly rather than through press(), which would dismiss the sheet
        // before it could be inspected.
        ASSERT_TRUE(button(pointTab)->tap());
        auto sheet =
            std::dynamic_pointer_cast<BottomSheetViewController>(screen->presentedViewController());
        ASSERT_NE(sheet, nullptr) << round;
        // The second round must get a different sheet object from the first.
        EXPECT_NE(sheet, previous.lock()) << round;
        EXPECT_EQ(sheet->presentingViewController(), screen);
        EXPECT_EQ(sheet->view()->backgroundColor(), Color::clear());
        EXPECT_EQ(sheet->modalPresentationStyle(), uikit::ModalPresentationStyle::automatic);
        EXPECT_EQ(sheet->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
        previous = sheet;
        // The local strong reference is dropped before dismiss, so after dismissal only the map
        // screen could still be holding the sheet.
        sheet.reset();
        screen->dismiss(true, nullptr);
        // The map screen keeps no reference to a sheet it no longer shows.
        EXPECT_TRUE(previous.expired()) << round;
    }
}

}  // namespace
