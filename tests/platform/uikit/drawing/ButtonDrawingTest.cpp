/*
 * Snapshot tests for a button's title and background as its state changes. titleInk scans a
 * snapshot of a black button, so any red or green it finds can only come from the title, and
 * blackButton gives each test that same 160 by 44 button with a red title for the normal state.
 * The tests flip highlighted and enabled directly, press through touches, and load buttons from an
 * inline storyboard to check per-state background images.
 */
#include <gtest/gtest.h>

#include "platform/support/PixelProbes.h"
#include "uikit/RegisterClasses.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/Button.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using coregraphics::Rect;
using uikit::Button;
using uikit::Color;
using uikit::ControlState;

// The strongest red and green of the title's ink on a black button: how strongly it shows.
coregraphics::Color titleInk(Button& button) {
    // Samples every half point, starting from opaque black so that an empty picture reads zero in
    // both channels.
    const auto picture = uikit::snapshotView(button);
    coregraphics::Color strongest{0, 0, 0, 1};
    const auto size = button.bounds().size;
    for (double y = 0; y < size.height; y += 0.5) {
        for (double x = 0; x < size.width; x += 0.5) {
            const auto pixel = picture.colorAtPoint({x, y});
            strongest.red = std::max(strongest.red, pixel.red);
            strongest.green = std::max(strongest.green, pixel.green);
        }
    }
    return strongest;
}

// The red channel alone is enough for tests that only ever draw the red normal title.
double titleRed(Button& button) {
    return titleInk(button).red;
}

std::shared_ptr<Button> blackButton() {
    auto button = Button::create(Rect(0, 0, 160, 44));
    button->setBackgroundColor(Color::black());
    button->setTitle("Sign In", ControlState::normal);
    button->setTitleColor(Color::red(), ControlState::normal);
    return button;
}

TEST(ButtonDrawingTest, PressedAndDisabledTitlesDimUnlessTheStateHasItsOwnColour) {
    auto button = blackButton();
    // The undimmed red title must read above 0.9, which the dimmed states below are measured
    // against.
    const double normal = titleRed(*button);
    EXPECT_GT(normal, 0.9);

    button->setHighlighted(true);
    const double pressed = titleRed(*button);
    EXPECT_LT(pressed, normal * 0.5) << "a press dims the normal colour";
    // Highlight is cleared before disabling so the disabled reading is not mixed with the pressed
    // one.
    button->setHighlighted(false);

    button->setEnabled(false);
    const double disabled = titleRed(*button);
    EXPECT_LT(disabled, normal * 0.6) << "a disabled button draws dimmer";
    EXPECT_GT(disabled, 0.1) << "but its title still shows";

    // Colours of the state's own are drawn as they are.
    button->setTitleColor(Color::green(), ControlState::disabled);
    // Once the disabled state has its own green, none of the normal red may remain.
    EXPECT_LT(titleInk(*button).red, 0.05);
    EXPECT_GT(titleInk(*button).green, 0.9);
    // Re-enabled first, so the yellow below is drawn for the highlighted state alone and not the
    // disabled one.
    button->setEnabled(true);
    button->setTitleColor(Color::yellow(), ControlState::highlighted);
    button->setHighlighted(true);
    // Yellow carries full red, so a reading above 0.9 shows that the highlighted state's own
    // colour is not dimmed.
    EXPECT_GT(titleRed(*button), 0.9) << "yellow has full red";
    EXPECT_EQ(button->titleLabel()->textColor(), Color::yellow());
}

TEST(ButtonDrawingTest, PressingThroughTouchesDimsThenRestoresTheTitle) {
    auto button = blackButton();
    const double normal = titleRed(*button);
    // The touch lands at (80, 22), the button's centre, so it starts inside the control.
    auto finger = uikit::Touch::create({80, 22}, button);
    button->touchesBegan({finger}, nullptr);
    EXPECT_LT(titleRed(*button), normal * 0.5);
    button->touchesEnded({finger}, nullptr);
    // Ending the touch must bring the title back to its normal red, to within 0.01.
    EXPECT_NEAR(titleRed(*button), normal, 0.01);
}

TEST(ButtonDrawingTest, BackgroundColoursAndPerStateBackgroundImagesFromAStoryboardDraw) {
    // Called before the storyboard is read, whose views are named by class.
    uikit::registerClasses();
    auto controller = uikit::Storyboard::fromData(R"(
<storyboard initialScene="s">
  <scene id="s">
    <controller class="UIViewController">
      <view id="root" class="UIView">
        <property key="frame" type="rect" value="0 0 200 200"/>
        <property key="backgroundColor" type="color" value="1 1 1 1"/>
        <view id="b" class="UIButton">
          <property key="frame" type="rect" value="20 20 160 60"/>
          <property key="backgroundColor" type="color" value="0 0 1 1"/>
          <property key="title" type="string" value="Go"/>
        </view>
        <view id="c" class="UIButton">
          <property key="frame" type="rect" value="20 100 160 60"/>
          <property key="highlightedBackgroundImage" type="image" value="filled_star"/>
        </view>
      </view>
    </controller>
  </scene>
</storyboard>)",
                                                  "Buttons")
                          ->instantiateInitialViewController();
    auto& root = *controller->view();
    const auto picture = uikit::snapshotView(root);
    // (24, 24) lies inside the first button's frame, which starts at (20, 20), so it shows that
    // button's blue background.
    EXPECT_EQ(picture.colorAtPoint({24, 24}), (coregraphics::Color{0, 0, 1, 1}));
    // The second button has only a highlighted image, so in the normal state its area differs
    // nowhere from the white root.
    EXPECT_FALSE(testsupport::inkBounds(picture, Rect(20, 100, 160, 60), {1, 1, 1, 1}))
        << "no background image for the normal state";

    // The second subview is button c, in the storyboard's order; at() throws if it is missing.
    auto pressed = std::dynamic_pointer_cast<Button>(root.subviews().at(1));
    ASSERT_NE(pressed, nullptr);
    pressed->setHighlighted(true);
    const auto ink =
        testsupport::inkBounds(uikit::snapshotView(root), Rect(20, 100, 160, 60), {1, 1, 1, 1});
    ASSERT_TRUE(ink.has_value());
    // More than 120 of the button's 160 points are inked, so the image is stretched to fill the
    // button.
    EXPECT_GT(ink->width(), 120) << "the background image is stretched over the button";
}

}  // namespace
