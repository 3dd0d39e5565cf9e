/*
 * Exercises Button's per-state values, its tap, its layout and its storyboard keys. Title, title
 * colour and image are stored per ControlState. The current values, and the title label and image
 * view that show them, follow the selected state and fall back to the normal state's value when
 * the current state has none. A tap runs the touchDown and touchUpInside actions in that order.
 * Layout centres the image and title as one block, and storyboard keys such as "selectedTitle"
 * pick their state from the key's prefix.
 */
#include <gtest/gtest.h>

#include "foundation/objects/ClassRegistry.h"
#include "uikit/RegisterClasses.h"
#include "uikit/controls/Button.h"

namespace {

using foundation::Value;
using uikit::Button;
using uikit::Color;
using uikit::ControlEvents;
using uikit::ControlState;
using uikit::Image;

TEST(ButtonTest, TheCurrentStateShowsItsOwnValuesElseTheNormalOnes) {
    auto filled = Image::named("filled_star");
    auto empty = Image::named("empty_star");
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(empty, nullptr);

    auto button = Button::create();
    // White is the title colour before any state has one set.
    EXPECT_EQ(button->currentTitleColor(), Color::white()) << "the default title colour";
    button->setTitle("Tue", ControlState::normal);
    button->setTitleColor(Color::white(), ControlState::normal);
    button->setImage(empty, ControlState::normal);
    button->setImage(filled, ControlState::selected);
    button->setTitleColor(Color::red(), ControlState::selected);

    struct Expected {
        bool selected;
        Color color;
        std::shared_ptr<Image> image;
    };
    // The third pass deselects again, so the normal values must return after the selected ones
    // were shown.
    for (const Expected& e :
         {Expected{false, Color::white(), empty}, Expected{true, Color::red(), filled},
          Expected{false, Color::white(), empty}}) {
        button->setSelected(e.selected);
        EXPECT_EQ(button->currentTitle(), "Tue") << "no selected title: the normal one";
        // The label and image view are checked as well as the accessors, so a state change must
        // reach the subviews too.
        EXPECT_EQ(button->titleLabel()->text(), "Tue");
        EXPECT_EQ(button->currentTitleColor(), e.color);
        EXPECT_EQ(button->titleLabel()->textColor(), e.color);
        EXPECT_EQ(button->currentImage(), e.image);
        EXPECT_EQ(button->imageView()->image(), e.image);
    }

    button->setSelected(true);
    // Passing nullptr removes the selected image, so the selected state falls back to the normal
    // one.
    button->setImage(nullptr, ControlState::selected);
    EXPECT_EQ(button->currentImage(), empty) << "a removed image falls back to the normal one";
    button->setTitle(std::nullopt, ControlState::normal);
    // An absent normal title leaves the label text absent rather than an empty string.
    EXPECT_FALSE(button->titleLabel()->text().has_value());
}

TEST(ButtonTest, ATapSendsTouchDownThenTouchUpInside) {
    auto button = Button::create();
    std::vector<std::string> sent;
    button->addAction(
        [&sent](uikit::Control& c) {
            // Recording the highlight proves the button is already highlighted when touchDown is
            // sent.
            sent.push_back(c.isHighlighted() ? "down (highlighted)" : "down");
        },
        ControlEvents::touchDown);
    button->addAction([&sent](uikit::Control&) { sent.push_back("up inside"); },
                      ControlEvents::touchUpInside);

    EXPECT_TRUE(button->tap());
    EXPECT_EQ(sent, (std::vector<std::string>{"down (highlighted)", "up inside"}));
    // The highlight is cleared once the tap has ended.
    EXPECT_FALSE(button->isHighlighted());

    // Each block on its own must make tap return false and send nothing, even to an action
    // registered for all events.
    for (auto block : std::vector<std::function<void(Button&)>>{
             [](Button& b) { b.setEnabled(false); }, [](Button& b) { b.setHidden(true); },
             [](Button& b) { b.setUserInteractionEnabled(false); }}) {
        auto blocked = Button::create();
        int actions = 0;
        blocked->addAction([&actions](uikit::Control&) { ++actions; }, ControlEvents::allEvents);
        block(*blocked);
        EXPECT_FALSE(blocked->tap());
        EXPECT_EQ(actions, 0);
    }
}

TEST(ButtonTest, LayoutCentresTheImageAndTitleAsOneGroup) {
    auto button = Button::create(coregraphics::Rect(0, 0, 100, 40));
    button->setImage(Image::named("filled_star"), ControlState::normal);
    button->setTitle("Mon", ControlState::normal);
    button->titleLabel()->setFont(uikit::Font::systemFont(10));
    const auto image = button->currentImage()->size();
    const auto title = button->titleLabel()->intrinsicContentSize();
    EXPECT_GT(title.width, 0);
    EXPECT_EQ(
        button->intrinsicContentSize(),
        (coregraphics::Size{image.width + title.width, std::max(image.height, title.height)}));

    button->layoutIfNeeded();
    // The frame is 100 by 40, so its centre is (50, 20). With an image 20 wide and a title 30
    // wide, the group would start at x 25 and the title at 45.
    const double left = 50 - (image.width + title.width) / 2;
    EXPECT_EQ(button->imageView()->frame().x(), left);
    EXPECT_EQ(
        button->titleLabel()->frame(),
        coregraphics::Rect(left + image.width, 20 - title.height / 2, title.width, title.height));
}

TEST(ButtonTest, AStoryboardSetsPerStateKeys) {
    // Registration makes "UIButton" known to the class registry, which instantiate needs.
    uikit::registerClasses();
    auto button = std::dynamic_pointer_cast<Button>(
        foundation::ClassRegistry::shared().instantiate("UIButton"));
    ASSERT_NE(button, nullptr);
    auto filled = Image::named("filled_star");
    EXPECT_TRUE(button->setValueForKey("title", std::string("Mon")));
    EXPECT_TRUE(button->setValueForKey("selectedTitle", std::string("MON")));
    // Colours arrive as CGColor values, in the form a storyboard supplies them.
    EXPECT_TRUE(button->setValueForKey("titleColor", Color::white().cgColor()));
    EXPECT_TRUE(button->setValueForKey("selectedImage", foundation::ObjectRef(filled)));
    EXPECT_TRUE(
        button->setValueForKey("highlightedBackgroundImage", foundation::ObjectRef(filled)));
    // Selecting after the keys are set shows that the selected title reaches the label.
    EXPECT_TRUE(button->setValueForKey("selected", true));

    EXPECT_EQ(button->titleLabel()->text(), "MON");
    // Only "titleColor" was set, so the selected state reads back the normal colour.
    EXPECT_EQ(button->titleColorForState(ControlState::selected), Color::white());
    EXPECT_EQ(button->currentImage(), filled);
    EXPECT_EQ(button->backgroundImageForState(ControlState::highlighted), filled);
    // The plain "image" key maps to the normal state, which has no image, so it reads as an empty
    // Value.
    EXPECT_EQ(button->valueForKey("image"), Value{}) << "no image for the normal state";

    // An empty Value clears the selected image; with no normal image either, nothing is current.
    EXPECT_TRUE(button->setValueForKey("selectedImage", Value{}));
    EXPECT_EQ(button->currentImage(), nullptr);
}

}  // namespace
