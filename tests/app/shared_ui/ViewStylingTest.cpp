/*
 * Checks the helpers that style a view's layer: corner radius with clipping, a one-call shadow
 * preset and how it is cleared, optional shadow and border colours, and the boolean shadow
 * reading. It also checks the same eight settings reached by key through setValueForKey and
 * valueForKey, including from a storyboard's runtime attributes. The key and storyboard tests
 * register the app's classes first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AppClasses.h"
#include "platform/support/TemporaryDirectory.h"
#include "shared_ui/ViewStyling.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/TextField.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using coregraphics::Size;
using foundation::Value;
using uikit::Color;
using uikit::View;

TEST(ViewStylingTest, EveryCornerRadiusTurnsClippingOn) {
    // Zero is included: any radius, even 0, turns masksToBounds on, and the getter reads the
    // layer's radius back.
    for (double radius : {0.0, 8.0, 12.5}) {
        auto view = View::create();
        ASSERT_FALSE(view->layer()->masksToBounds());
        setCornerRadius(*view, radius);
        EXPECT_EQ(view->layer()->cornerRadius(), radius);
        EXPECT_EQ(cornerRadius(*view), radius);
        EXPECT_TRUE(view->layer()->masksToBounds()) << radius;
    }
}

TEST(ViewStylingTest, TheShadowPresetAndItsClearing) {
    auto view = View::create();
    // The preset is a black shadow offset one point down, with opacity 0.2 and radius 1. Turning
    // it off leaves no colour and zeroes the offset, opacity and radius.
    setShadow(*view, true);
    const auto& layer = view->layer();
    EXPECT_EQ(layer->shadowColor(), Color::black().cgColor());
    EXPECT_EQ(layer->shadowOffset(), (Size{0, 1}));
    EXPECT_EQ(layer->shadowOpacity(), 0.2f);
    EXPECT_EQ(layer->shadowRadius(), 1);
    EXPECT_TRUE(shadow(*view));

    setShadow(*view, false);
    EXPECT_FALSE(layer->shadowColor().has_value());
    EXPECT_EQ(layer->shadowOffset(), (Size{0, 0}));
    EXPECT_EQ(layer->shadowOpacity(), 0);
    EXPECT_EQ(layer->shadowRadius(), 0);
    EXPECT_FALSE(shadow(*view));
}

TEST(ViewStylingTest, TheShadowReadsFromTheOpacityAlone) {
    struct Case {
        float opacity;
        std::optional<Color> color;
        bool expected;
    };
    // The shadow getter follows the opacity alone. Zero reads false even with a colour set, and
    // 0.01 reads true with no colour.
    const Case cases[] = {
        {0, Color::black(), false},
        {0, std::nullopt, false},
        {0.01f, std::nullopt, true},
        {1, Color::red(), true},
    };
    for (const Case& c : cases) {
        auto view = View::create();
        setShadowColor(*view, c.color);
        setShadowOpacity(*view, c.opacity);
        EXPECT_EQ(shadow(*view), c.expected) << c.opacity;
    }
}

TEST(ViewStylingTest, NoneColoursClearTheLayerAndReadBackAsNone) {
    auto view = View::create();
    // A fresh layer reads back black. Clear is stored as a real colour, while nullopt leaves the
    // layer with no colour at all.
    EXPECT_EQ(borderColor(*view), Color::black()) << "the layer's own starting colour";
    setBorderColor(*view, Color::clear());
    EXPECT_EQ(view->layer()->borderColor(), Color::clear().cgColor());
    setBorderColor(*view, std::nullopt);
    EXPECT_FALSE(view->layer()->borderColor().has_value());
    EXPECT_FALSE(borderColor(*view).has_value());

    setShadowColor(*view, std::nullopt);
    EXPECT_FALSE(view->layer()->shadowColor().has_value());
    EXPECT_FALSE(shadowColor(*view).has_value());
}

TEST(ViewStylingTest, EveryViewTakesTheEightKeys) {
    registerAppClasses();
    struct Case {
        const char* key;
        Value value;
    };
    // One value per key. "shadow" comes last, so its preset replaces the 0.5 opacity set earlier
    // with 0.2.
    const Case cases[] = {
        {"cornerRadius", 8.0},
        {"shadowColor", Color::red().cgColor()},
        {"shadowOpacity", 0.5},
        {"shadowOffset", Size{2, 3}},
        {"shadowRadius", 4.0},
        {"borderWidth", 1.0},
        {"borderColor", Color::clear().cgColor()},
        {"shadow", true},
    };
    // A plain view and a text field must both take every key, and each value set must read back
    // equal.
    for (const std::shared_ptr<View>& view :
         {View::create(), std::static_pointer_cast<View>(uikit::TextField::create())}) {
        for (const Case& c : cases) {
            EXPECT_TRUE(view->setValueForKey(c.key, c.value)) << c.key;
            EXPECT_EQ(view->valueForKey(c.key), c.value) << c.key;
        }
        EXPECT_EQ(view->layer()->borderWidth(), 1);
        EXPECT_EQ(view->layer()->shadowOpacity(), 0.2f) << "the preset came last";
        // An empty Value clears the border colour, which then reads back empty.
        EXPECT_TRUE(view->setValueForKey("borderColor", Value{}));
        EXPECT_EQ(view->valueForKey("borderColor"), Value{});
    }
}

TEST(ViewStylingTest, StoryboardRuntimeAttributesReachTheLayer) {
    registerAppClasses();
    testsupport::TemporaryDirectory directory;
    auto file = directory.path() / "Styled.storyboard";
    // The storyboard is written to a temporary directory and loaded from there. Its text field
    // carries four runtime attributes, with the colour given as four components.
    std::ofstream(file) << R"(
<storyboard initialScene="styled">
  <scene id="styled">
    <controller class="UIViewController">
      <view id="root" class="UIView">
        <view id="card" class="UITextField">
          <runtimeAttribute keyPath="cornerRadius" type="number" value="10"/>
          <runtimeAttribute keyPath="borderWidth" type="number" value="1"/>
          <runtimeAttribute keyPath="borderColor" type="color" value="1 0 0 1"/>
          <runtimeAttribute keyPath="shadow" type="bool" value="true"/>
        </view>
      </view>
    </controller>
  </scene>
</storyboard>)";
    auto controller =
        uikit::Storyboard::fromFile(file, "Styled")->instantiateInitialViewController();
    const auto& layer = controller->view()->subviews().at(0)->layer();
    EXPECT_EQ(layer->cornerRadius(), 10);
    // A corner radius set by key turns clipping on just as setCornerRadius does, and the shadow
    // flag applies the 0.2 preset.
    EXPECT_TRUE(layer->masksToBounds());
    EXPECT_EQ(layer->borderWidth(), 1);
    EXPECT_EQ(layer->borderColor(), Color::red().cgColor());
    EXPECT_EQ(layer->shadowOpacity(), 0.2f);
}

}  // namespace
