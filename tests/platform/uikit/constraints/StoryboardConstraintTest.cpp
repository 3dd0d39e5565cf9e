/*
 * Tests that storyboard scenes holding constraint elements produce active layout constraints on
 * the right views. It checks that items left out are filled in from the enclosing view, that
 * outlets reach both views and constraints, and that a cell's constraints bind its content view.
 * It also checks that malformed constraints raise a StoryboardError with a readable message. The
 * fixture registers a PanelController class with three outlets, then writes each scene into its
 * own storyboard file in a temporary directory and instantiates the initial controller. Layout
 * results are checked by calling layoutIfNeeded and comparing frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"
#include "platform/support/TemporaryDirectory.h"
#include "uikit/RegisterClasses.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/scrolling/TableViewCell.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/views/View.h"

namespace {

using coregraphics::Rect;
using uikit::LayoutAttribute;
using uikit::LayoutRelation;

// Receives the outlets that panelScene connects. The fields are weak pointers and own nothing, so
// tests lock them before use.
class PanelController : public uikit::ViewController {
  public:
    std::weak_ptr<uikit::View> panel;
    std::weak_ptr<uikit::View> icon;
    std::weak_ptr<uikit::LayoutConstraint> iconHeight;
};

class StoryboardConstraintTest : public ::testing::Test {
  protected:
    // Runs before each test: registers the framework classes, then PanelController as a subclass
    // of UIViewController, with outlet names mapped to the three member pointers so that
    // customClass="PanelController" can be built and wired.
    void SetUp() override {
        uikit::registerClasses();
        foundation::ClassRegistry::shared().registerClass(
            foundation::ClassBuilder<PanelController>("PanelController", "UIViewController")
                .outlet("panel", &PanelController::panel)
                .outlet("icon", &PanelController::icon)
                .outlet("iconHeight", &PanelController::iconHeight)
                .build());
    }

    // Wraps the scene content in a storyboard whose initial scene has the id s, writes it to a new
    // file and loads it. The counter gives each call within a test a distinct name, such as
    // Constraints0 and then Constraints1.
    std::shared_ptr<uikit::ViewController> instantiate(const std::string& sceneContent) {
        auto file = directory.path() / ("Constraints" + std::to_string(loaded++) + ".storyboard");
        // The ofstream is a temporary, so the file is flushed and closed at the end of this
        // statement, before fromFile reads it.
        std::ofstream(file) << R"(<storyboard initialScene="s"><scene id="s">)" << sceneContent
                            << "</scene></storyboard>";
        return uikit::Storyboard::fromFile(file, "Constraints")->instantiateInitialViewController();
    }

    testsupport::TemporaryDirectory directory;
    int loaded = 0;
};

// The icon sits 10 in from the panel's leading edge and is centred vertically, with height 20 and
// width at 3:2 of its height. The panel must be at least 10 taller than the icon and weakly
// prefers a height of 10, so the required bound wins: 20 + 10 = 30.
const char* const panelScene = R"(
<controller class="UIViewController" customClass="PanelController">
  <view id="root" class="UIView">
    <property key="frame" type="rect" value="0 0 320 480"/>
    <view id="panel" class="UIView">
      <property key="translatesAutoresizingMaskIntoConstraints" type="bool" value="false"/>
      <view id="icon" class="UIView">
        <property key="translatesAutoresizingMaskIntoConstraints" type="bool" value="false"/>
      </view>
      <constraint firstItem="icon" firstAttribute="leading" secondAttribute="leading"
                  constant="10"/>
      <constraint firstItem="icon" firstAttribute="centerY" secondAttribute="centerY"/>
      <constraint firstItem="icon" firstAttribute="width" secondItem="icon"
                  secondAttribute="height" multiplier="3:2"/>
      <constraint id="iconHeight" firstItem="icon" firstAttribute="height" constant="20"
                  identifier="icon height"/>
      <constraint firstAttribute="height" relation="greaterThanOrEqual" secondItem="icon"
                  secondAttribute="height" constant="10"/>
      <constraint firstAttribute="height" constant="10" priority="250"/>
    </view>
    <constraint firstItem="panel" firstAttribute="leading" secondItem="root"
                secondAttribute="leading" constant="8"/>
    <constraint firstItem="panel" firstAttribute="trailing" secondItem="root"
                secondAttribute="trailing" constant="-8"/>
    <constraint firstItem="panel" firstAttribute="top" secondItem="root" secondAttribute="top"
                constant="100"/>
  </view>
  <outlet property="panel" destination="panel"/>
  <outlet property="icon" destination="icon"/>
  <outlet property="iconHeight" destination="iconHeight"/>
</controller>)";

TEST_F(StoryboardConstraintTest, ConstraintsAreActiveOnceTheGraphIsBuilt) {
    auto controller = std::dynamic_pointer_cast<PanelController>(instantiate(panelScene));
    ASSERT_NE(controller, nullptr);
    auto root = controller->view();
    auto panel = controller->panel.lock();
    auto icon = controller->icon.lock();
    // Six constraints are written inside the panel: the two that refer only to the icon are held
    // by the icon, and the other four by the panel.
    ASSERT_EQ(root->constraints().size(), 3u);
    ASSERT_EQ(panel->constraints().size(), 4u);
    ASSERT_EQ(icon->constraints().size(), 2u);
    EXPECT_FALSE(panel->translatesAutoresizingMaskIntoConstraints());

    // Items left out are the view the constraint is written in.
    const auto& leading = panel->constraints()[0];
    EXPECT_TRUE(leading->isActive());
    EXPECT_EQ(leading->firstItem(), icon);
    EXPECT_EQ(leading->secondItem(), panel);
    const auto& atLeast = panel->constraints()[2];
    EXPECT_EQ(atLeast->firstItem(), panel);
    EXPECT_EQ(atLeast->relation(), LayoutRelation::greaterThanOrEqual);
    EXPECT_EQ(atLeast->secondItem(), icon);
    EXPECT_EQ(panel->constraints()[3]->priority(), 250);
    EXPECT_EQ(panel->constraints()[3]->secondAttribute(), LayoutAttribute::notAnAttribute);
    // The ratio 3:2 from the scene is read as the multiplier 1.5.
    EXPECT_EQ(icon->constraints()[0]->multiplier(), 1.5);

    root->layoutIfNeeded();
    // Panel: x is 8, width is 320 - 8 - 8 = 304, y is 100 and height is 30. Icon: centred in 30
    // gives y = (30 - 20) / 2 = 5, and width = 20 * 1.5 = 30.
    EXPECT_EQ(panel->frame(), Rect(8, 100, 304, 30));
    EXPECT_EQ(icon->frame(), Rect(10, 5, 30, 20));
}

TEST_F(StoryboardConstraintTest, ConstraintOutletsChangeTheLayout) {
    auto controller = std::dynamic_pointer_cast<PanelController>(instantiate(panelScene));
    auto height = controller->iconHeight.lock();
    ASSERT_NE(height, nullptr);
    EXPECT_EQ(height->identifier(), "icon height");
    EXPECT_EQ(height->constant(), 20);

    // A first layout before the change means the next layout has to pick up an updated constant,
    // not just an initial one.
    controller->view()->layoutIfNeeded();
    height->setConstant(40);
    controller->view()->layoutIfNeeded();
    // Height 40 lifts the panel to 40 + 10 = 50. The icon stays at y (50 - 40) / 2 = 5 and widens
    // to 40 * 1.5 = 60.
    EXPECT_EQ(controller->panel.lock()->frame(), Rect(8, 100, 304, 50));
    EXPECT_EQ(controller->icon.lock()->frame(), Rect(10, 5, 60, 40));
}

TEST_F(StoryboardConstraintTest, ConstraintsInACellBindItsContentView) {
    auto controller = instantiate(R"(<controller class="UIViewController">
      <view id="root" class="UIView">
        <view id="cell" class="UITableViewCell">
          <property key="frame" type="rect" value="0 0 320 44"/>
          <view id="label" class="UIView">
            <property key="translatesAutoresizingMaskIntoConstraints" type="bool" value="false"/>
          </view>
          <constraint firstItem="label" firstAttribute="leading" secondAttribute="leading"
                      constant="16"/>
          <constraint firstItem="label" firstAttribute="top" secondAttribute="top"/>
          <constraint firstItem="label" firstAttribute="bottom" secondAttribute="bottom"/>
          <constraint firstItem="label" firstAttribute="width" constant="100"/>
        </view>
      </view></controller>)");
    auto cell = std::dynamic_pointer_cast<uikit::TableViewCell>(controller->view()->subviews()[0]);
    ASSERT_NE(cell, nullptr);
    // Of the four constraints written in the cell, three end up on the content view, and an
    // omitted item resolves to the content view rather than to the cell.
    EXPECT_EQ(cell->contentView()->constraints().size(), 3u);
    EXPECT_EQ(cell->contentView()->constraints()[0]->secondItem(), cell->contentView());
    cell->layoutIfNeeded();
    auto label = cell->contentView()->subviews().back();
    // Leading 16, top and bottom pinned and width 100, so the label fills the content view's full
    // height.
    EXPECT_EQ(label->frame(), Rect(16, 0, 100, cell->contentView()->frame().size.height));
}

TEST_F(StoryboardConstraintTest, FaultyConstraintsAreClearErrors) {
    // Each case is one constraint placed next to a subview a and paired with text that the error
    // message must contain. The 1:0 multiplier fails to parse as a number. The top constraint with
    // no second item fails validation. The id s names the scene itself, which exists but is not a
    // view.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(<constraint firstAttribute="middle" constant="1"/>)",
         "Unknown layout attribute 'middle'"},
        {R"(<constraint firstAttribute="width" relation="about" constant="1"/>)",
         "Unknown layout relation 'about'"},
        {R"(<constraint firstAttribute="width" constant="wide"/>)",
         "The constraint attribute constant is not a number: 'wide'"},
        {R"(<constraint firstAttribute="width" secondItem="a" secondAttribute="width"
                        multiplier="1:0"/>)",
         "The constraint attribute multiplier is not a number: '1:0'"},
        {R"(<constraint id="c" firstAttribute="top" constant="1"/>)",
         "The constraint 'c' is invalid: A multiplier of 0 or a nil second item"},
        {R"(<constraint firstAttribute="width" secondItem="ghost" secondAttribute="width"/>)",
         "A connection points at the unknown object 'ghost'"},
        {R"(<constraint firstAttribute="width" secondItem="s" secondAttribute="width"/>)",
         "A constraint's item 's' is not a view"},
    };
    for (const auto& [constraint, message] : cases) {
        try {
            instantiate(R"(<controller class="UIViewController"><view id="root" class="UIView">
                <view id="a" class="UIView"/>)" +
                        constraint + "</view></controller>");
            // Reached only if loading returned without throwing.
            ADD_FAILURE() << "no error for: " << constraint;
        } catch (const uikit::StoryboardError& error) {
            // The match is by substring, so the message may carry more context around the expected
            // text.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
