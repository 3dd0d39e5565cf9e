/*
 * Tests the storyboard and nib loaders end to end. The fixture registers a probe controller with
 * outlets, an action and a number property, plus a view with an option-set property. Each test
 * writes XML to a fresh temporary file and instantiates scenes from it. The tests check that
 * views, properties, runtime attributes, outlets, actions, segues and relationships are built and
 * wired, and that each instantiation makes new objects. They also check that files are re-parsed
 * only when their modification time changes, and that bad input is either logged and skipped or
 * refused with a StoryboardError naming the element.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/Console.h"
#include "foundation/storage/Bundle.h"
#include "platform/support/TemporaryDirectory.h"
#include "uikit/RegisterClasses.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controllers/TabBarController.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/Control.h"
#include "uikit/storyboards/Nib.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/views/View.h"

namespace {

using foundation::Console;

// A screen with an outlet, an action and a key of its own, as an app's screen has.
class ProbeController : public uikit::ViewController {
  public:
    // Filled by outlets. The views belong to the controller's view tree, so the pointers are weak.
    std::weak_ptr<uikit::View> header;
    std::weak_ptr<uikit::Control> button;
    int presses = 0;
    // Set through the registered "weight" property when the scene's runtime attribute
    // keyPath="weight" is applied.
    double weight = 0;
    // Records whether the header outlet was already connected when viewDidLoad ran. Both load
    // tests expect true.
    bool headerConnectedAtLoad = false;

    void viewDidLoad() override {
        uikit::ViewController::viewDidLoad();
        headerConnectedAtLoad = !header.expired();
    }
    // Bound to the selector "pressed:". It ignores the sender and only counts calls.
    void pressed(std::shared_ptr<uikit::Control>) { ++presses; }
};

// A view with an option set, made like the platform's masks: any of four edges.
enum Edges : unsigned { top = 1, left = 2, bottom = 4, right = 8, allEdges = 15 };

// Its edges are set through the options property registered in SetUp. There, allEdges (15) is the
// set of accepted bits.
class EdgesView : public uikit::View {
  public:
    Edges edges() const { return edges_; }
    void setEdges(Edges edges) { edges_ = edges; }

  private:
    // A new view starts with no edges set.
    Edges edges_ = Edges(0);
};

class StoryboardTest : public ::testing::Test {
  protected:
    // Registers ProbeController with two outlets, the "pressed:" action and a weight property
    // given as a setter and getter pair. It also registers EdgesView with an options property
    // whose allowed bits are allEdges. Under that mask, 5 is taken and 16 is refused, as the last
    // test shows.
    void SetUp() override {
        uikit::registerClasses();
        foundation::ClassRegistry::shared().registerClass(
            foundation::ClassBuilder<ProbeController>("ProbeController", "UIViewController")
                .outlet("header", &ProbeController::header)
                .outlet("button", &ProbeController::button)
                .action("pressed:", &ProbeController::pressed)
                .property(
                    "weight", [](ProbeController& c, double weight) { c.weight = weight; },
                    [](const ProbeController& c) { return c.weight; })
                .build());
        foundation::ClassRegistry::shared().registerClass(
            foundation::ClassBuilder<EdgesView>("EdgesView", "UIView")
                .options("edges", &EdgesView::setEdges, &EdgesView::edges, allEdges)
                .build());
    }
    // Some tests point the main bundle at the temporary directory, so it is reset after each one.
    void TearDown() override { foundation::Bundle::setMainResourcePath({}); }

    std::shared_ptr<uikit::Storyboard> load(const std::string& xml) {
        // A file of its own each time: a storyboard file is parsed once and kept.
        auto file = directory.path() / ("Test" + std::to_string(loaded++) + ".storyboard");
        std::ofstream(file) << xml;
        return uikit::Storyboard::fromFile(file, "Test");
    }

    testsupport::TemporaryDirectory directory;
    int loaded = 0;
};

// The initial scene is a navigation controller whose root is the probe scene. The probe scene sets
// its title, a header with frame, tag 7, red background and hidden flag, and a button with one
// action and two segues on different events. "next" names classes that do not exist, for the
// fallback test. "tabs" holds probe and next in that order with tabBarStyle 1.
const char* const probeStoryboard = R"(
<storyboard initialScene="nav">
  <scene id="nav">
    <controller class="UINavigationController">
      <relationship kind="rootViewController" destination="probe"/>
    </controller>
  </scene>
  <scene id="probe" identifier="Probe">
    <controller class="UIViewController" customClass="ProbeController">
      <property key="title" type="string" value="Probe"/>
      <view id="root" class="UIView">
        <property key="frame" type="rect" value="0 0 320 480"/>
        <view id="header" class="UIView">
          <property key="frame" type="rect" value="0 0 320 64"/>
          <property key="tag" type="number" value="7"/>
          <property key="backgroundColor" type="color" value="1 0 0 1"/>
          <runtimeAttribute keyPath="hidden" type="bool" value="true"/>
        </view>
        <view id="button" class="UIControl">
          <action selector="pressed:" destination="probe" event="touchUpInside"/>
          <segue kind="push" destination="next" event="touchDown"/>
          <segue kind="modal" destination="next" event="valueChanged"
                 modalPresentationStyle="fullScreen"/>
        </view>
      </view>
      <outlet property="header" destination="header"/>
      <outlet property="button" destination="button"/>
      <runtimeAttribute keyPath="weight" type="number" value="2.5"/>
    </controller>
  </scene>
  <scene id="next" identifier="Next">
    <controller class="UIViewController" customClass="NotAClassAnywhere">
      <view id="next.root" class="NoSuchView"/>
    </controller>
  </scene>
  <scene id="tabs" identifier="Tabs">
    <controller class="UITabBarController">
      <property key="tabBarStyle" type="number" value="1"/>
      <relationship kind="viewControllers" destination="probe"/>
      <relationship kind="viewControllers" destination="next"/>
    </controller>
  </scene>
</storyboard>)";

// Instantiating by the identifier "Probe" applies the title property and the weight runtime
// attribute, which sets 2.5 through the registered setter.
TEST_F(StoryboardTest, BuildsASceneWithItsViewsPropertiesAndConnections) {
    auto controller = std::dynamic_pointer_cast<ProbeController>(
        load(probeStoryboard)->instantiateViewController("Probe"));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->title(), "Probe");
    EXPECT_EQ(controller->weight, 2.5);
    EXPECT_EQ(controller->storyboard()->name(), "Test");

    // The view is fetched before the flag is read, so viewDidLoad has run by the time
    // headerConnectedAtLoad is checked.
    auto root = controller->view();
    EXPECT_TRUE(controller->headerConnectedAtLoad);
    EXPECT_EQ(root->frame(), coregraphics::Rect(0, 0, 320, 480));
    auto header = controller->header.lock();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->superview(), root);
    EXPECT_EQ(root->viewWithTag(7), header);
    // The color value "1 0 0 1" must compare equal to Color::red().
    EXPECT_EQ(header->backgroundColor(), uikit::Color::red());
    EXPECT_TRUE(header->isHidden());

    // Sending touchUpInside must reach pressed: on the probe controller through the action
    // connection.
    controller->button.lock()->sendActions(uikit::ControlEvents::touchUpInside);
    EXPECT_EQ(controller->presses, 1);
}

// Two instantiations from one storyboard must give separate controllers and separate view trees.
TEST_F(StoryboardTest, EachInstantiationIsAFreshGraph) {
    auto storyboard = load(probeStoryboard);
    auto first = storyboard->instantiateViewController("Probe");
    auto second = storyboard->instantiateViewController("Probe");
    EXPECT_NE(first, second);
    EXPECT_NE(first->view(), second->view());
}

// A storyboard of one scene, or a nib, whose one view has the tag.
std::string fileWithTag(const std::string& kind, int tag) {
    // Builds a nib holding one view, or, for any other kind, a storyboard with a single plain
    // scene holding that view. The view's tag is set to the given number.
    const std::string view =
        "<view class=\"UIView\"><property key=\"tag\" type=\"number\" value=\"" +
        std::to_string(tag) + "\"/></view>";
    if (kind == "nib") {
        return "<nib>" + view + "</nib>";
    }
    return R"(<storyboard initialScene="s"><scene id="s"><controller class="UIViewController">)" +
           view + "</controller></scene></storyboard>";
}

// Files are cached by modification time. The test writes tag 1 and reads 1, then rewrites with tag
// 2 but restores the old stamp and still reads 1. Moving the stamp on by one second makes it read
// 2.
TEST_F(StoryboardTest, FilesAreParsedOnceAndAgainWhenTheyChange) {
    // Nib::named looks in the "nibs" folder of the main bundle, so the bundle is pointed at this
    // directory.
    std::filesystem::create_directory(directory.path() / "nibs");
    foundation::Bundle::setMainResourcePath(directory.path());
    struct Case {
        std::string kind;
        std::filesystem::path file;
        std::function<int()> tagOfTheViewMade;
    };
    const std::vector<Case> cases = {
        {"storyboard", directory.path() / "Kept.storyboard",
         [&] {
             // Loaded through the same path every time, unlike the fixture's load(), so the cache
             // can take effect.
             return uikit::Storyboard::fromFile(directory.path() / "Kept.storyboard", "Kept")
                 ->instantiateInitialViewController()
                 ->view()
                 ->tag();
         }},
        {"nib", directory.path() / "nibs" / "Kept.nib",
         [] {
             auto views = uikit::Nib::named("Kept")->instantiate();
             // Throws if the nib made nothing. Otherwise its first object must be the tagged view.
             return std::dynamic_pointer_cast<uikit::View>(views.at(0))->tag();
         }},
    };
    for (const Case& c : cases) {
        std::ofstream(c.file) << fileWithTag(c.kind, 1);
        const auto written = std::filesystem::last_write_time(c.file);
        EXPECT_EQ(c.tagOfTheViewMade(), 1) << c.kind;

        // Other text under the same time stamp: the file counts as unchanged.
        std::ofstream(c.file) << fileWithTag(c.kind, 2);
        // With the old stamp restored, the new text is invisible to the cache.
        std::filesystem::last_write_time(c.file, written);
        EXPECT_EQ(c.tagOfTheViewMade(), 1) << c.kind;

        // A one-second change in the stamp is enough for the file to be parsed again.
        std::filesystem::last_write_time(c.file, written + std::chrono::seconds(1));
        EXPECT_EQ(c.tagOfTheViewMade(), 2) << c.kind;
    }
}

// The initial navigation controller holds just the probe. The tab controller keeps the order of
// its relationships, and "next" falls back to UIViewController because its custom class is
// unknown. tabBarStyle 1 must come out as BarStyle::black.
TEST_F(StoryboardTest, RelationshipsBuildNavigationRootsAndTabsInOrder) {
    auto storyboard = load(probeStoryboard);
    auto navigation = std::dynamic_pointer_cast<uikit::NavigationController>(
        storyboard->instantiateInitialViewController());
    ASSERT_NE(navigation, nullptr);
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<ProbeController>(navigation->topViewController()), nullptr);

    auto tabs = std::dynamic_pointer_cast<uikit::TabBarController>(
        storyboard->instantiateViewController("Tabs"));
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->viewControllers().size(), 2u);
    EXPECT_EQ(tabs->viewControllers()[0]->className(), "ProbeController");
    EXPECT_EQ(tabs->viewControllers()[1]->className(), "UIViewController");
    EXPECT_EQ(tabs->tabBar()->barStyle(), uikit::BarStyle::black);
}

TEST_F(StoryboardTest, SeguesPushOntoTheNavigationStackOrPresent) {
    auto navigation = std::dynamic_pointer_cast<uikit::NavigationController>(
        load(probeStoryboard)->instantiateInitialViewController());
    auto probe = std::dynamic_pointer_cast<ProbeController>(navigation->topViewController());
    // Loading the view connects the button outlet before it is locked.
    probe->view();
    auto button = probe->button.lock();

    // The push segue fires on touchDown and adds the "next" controller to the navigation stack.
    button->sendActions(uikit::ControlEvents::touchDown);
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_NE(navigation->topViewController(), probe);

    // The modal segue fires on valueChanged. It presents from the probe with fullScreen style, and
    // the presented controller is a different object from the one pushed.
    button->sendActions(uikit::ControlEvents::valueChanged);
    auto presented = probe->presentedViewController();
    ASSERT_NE(presented, nullptr);
    EXPECT_EQ(presented->modalPresentationStyle(), uikit::ModalPresentationStyle::fullScreen);
    EXPECT_NE(presented, navigation->topViewController());
}

TEST_F(StoryboardTest, UnknownClassesFallBackToTheBaseClassWithAConsoleLine) {
    // Captures console lines for the rest of the test, so the fallback messages can be checked.
    Console::Capture capture;
    auto controller = load(probeStoryboard)->instantiateViewController("Next");
    EXPECT_EQ(controller->className(), "UIViewController");
    EXPECT_EQ(controller->view()->className(), "UIView");
    EXPECT_TRUE(capture.contains("Unknown class NotAClassAnywhere in Interface Builder file."));
    EXPECT_TRUE(capture.contains("Unknown class NoSuchView in Interface Builder file."));
}

// An unknown property key and an outlet the class lacks are logged and skipped, and the view is
// still built.
TEST_F(StoryboardTest, KeysAndOutletsTheClassLacksAreReportedAndSkipped) {
    Console::Capture capture;
    auto controller = load(R"(
<storyboard initialScene="s">
  <scene id="s">
    <controller class="UIViewController">
      <view id="v" class="UIView">
        <property key="noSuchKey" type="number" value="1"/>
      </view>
      <outlet property="missingOutlet" destination="v"/>
    </controller>
  </scene>
</storyboard>)")
                          ->instantiateInitialViewController();
    EXPECT_NE(controller->view(), nullptr);
    auto lines = capture.lines();
    auto mentions = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions("not key value coding-compliant for the key noSuchKey."));
    EXPECT_TRUE(mentions("not key value coding-compliant for the key missingOutlet."));
}

// Each case must throw StoryboardError containing its message. The cases cover a missing
// storyboard, an unknown scene identifier, an outlet to an object id not in the scene, cut-off XML
// and a missing nib.
TEST_F(StoryboardTest, MissingNamesAreClearErrors) {
    auto storyboard = load(probeStoryboard);
    struct Case {
        std::function<void()> load;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[] { uikit::Storyboard::named("NoSuchStoryboard"); },
         "Could not find a storyboard named 'NoSuchStoryboard' in bundle"},
        {[&] { storyboard->instantiateViewController("Settings"); },
         "Storyboard (Test) doesn't contain a view controller with identifier 'Settings'"},
        {[&] {
             load(
                 R"(<storyboard initialScene="s"><scene id="s"><controller class="UIViewController">
                 <outlet property="view" destination="ghost"/></controller></scene></storyboard>)")
                 ->instantiateInitialViewController();
         },
         "A connection points at the unknown object 'ghost'"},
        {[&] { load("<storyboard><scene"); }, "cannot be read"},
        {[] { uikit::Nib::named("NoSuchNib"); },
         "Could not load NIB in bundle with name 'NoSuchNib'"},
    };
    for (const auto& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const uikit::StoryboardError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST_F(StoryboardTest, StoryboardsAndNibsLoadFromBytes) {
    // fromData parses text directly. The controller still gets its outlets connected before
    // viewDidLoad.
    auto controller =
        uikit::Storyboard::fromData(probeStoryboard, "Bytes")->instantiateViewController("Probe");
    auto probe = std::dynamic_pointer_cast<ProbeController>(controller);
    ASSERT_NE(probe, nullptr);
    probe->view();
    EXPECT_TRUE(probe->headerConnectedAtLoad);

    // A nib with one top-level view that holds another yields a single object with one subview.
    auto views = uikit::Nib::fromData(R"(<nib><view id="a"><view id="b"/></view></nib>)", "Bytes")
                     ->instantiate();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<uikit::View>(views[0])->subviews().size(), 1u);

    // The second text is built with an explicit length of 12, so its NUL byte stays in the data.
    // Both texts must be refused as unreadable under the name "Cut".
    for (const auto& load : std::vector<std::function<void()>>{
             [] { uikit::Storyboard::fromData("<storyboard><scene", "Cut"); },
             [] { uikit::Nib::fromData(std::string("<nib>\0</nib>", 12), "Cut"); }}) {
        try {
            load();
            ADD_FAILURE() << "no error";
        } catch (const uikit::StoryboardError& error) {
            EXPECT_NE(std::string(error.what()).find("Cut cannot be read"), std::string::npos)
                << error.what();
        }
    }
}

// Storyboards and nibs whose shape would run the loader out of stack: each is refused with
// an error that names the element, and the process goes on.
TEST_F(StoryboardTest, CyclesAndAbsurdDepthAreRefusedByName) {
    // Wraps depth nested views with ids v0, v1 and so on between the given opening and closing
    // text.
    const auto nestedViews = [](int depth, const char* outer, const char* outerEnd) {
        std::string xml = outer;
        for (int i = 0; i < depth; ++i) {
            xml += "<view id=\"v" + std::to_string(i) + "\">";
        }
        for (int i = 0; i < depth; ++i) {
            xml += "</view>";
        }
        return xml + outerEnd;
    };
    // 5000 scenes, each a navigation controller whose root is the next scene. The loader must stop
    // at s64 rather than recurse through the chain.
    std::string sceneChain = "<storyboard initialScene=\"s0\">";
    for (int i = 0; i < 5000; ++i) {
        sceneChain += "<scene id=\"s" + std::to_string(i) +
                      "\"><controller class=\"UINavigationController\"><relationship "
                      "kind=\"rootViewController\" destination=\"s" +
                      std::to_string(i + 1) + "\"/></controller></scene>";
    }
    sceneChain += "</storyboard>";
    // 50,000 levels of views written as a nib and loaded through Nib::named from the bundle.
    const std::string nib = nestedViews(50'000, "<nib>", "</nib>");
    auto nibFolder = directory.path() / "nibs";
    std::filesystem::create_directories(nibFolder);
    std::ofstream(nibFolder / "Deep.nib") << nib;
    foundation::Bundle::setMainResourcePath(directory.path());

    struct Case {
        const char* shape;
        std::function<void()> load;
        std::string message;
    };
    // A cycle of two scenes is reported under the scene where loading began, 'a'. Nesting is cut
    // at 64 scenes and 256 views, each error naming the first element past the limit.
    const std::vector<Case> cases = {
        {"a scene that contains itself",
         [&] {
             load(R"(<storyboard initialScene="loop"><scene id="loop">
                   <controller class="UINavigationController">
                   <relationship kind="rootViewController" destination="loop"/>
                   </controller></scene></storyboard>)")
                 ->instantiateInitialViewController();
         },
         "The scene 'loop' contains itself"},
        {"two scenes that contain each other",
         [&] {
             load(R"(<storyboard initialScene="a">
                   <scene id="a"><controller class="UITabBarController">
                   <relationship kind="viewControllers" destination="b"/></controller></scene>
                   <scene id="b"><controller class="UINavigationController">
                   <relationship kind="rootViewController" destination="a"/></controller></scene>
                   </storyboard>)")
                 ->instantiateInitialViewController();
         },
         "The scene 'a' contains itself"},
        {"scenes nested thousands deep",
         [&] { load(sceneChain)->instantiateInitialViewController(); },
         "The scene 's64' is nested deeper than 64 scenes"},
        {"views nested 50,000 deep in a scene",
         [&] {
             load(nestedViews(50'000,
                              R"(<storyboard initialScene="s"><scene id="s">
                                 <controller class="UIViewController">)",
                              "</controller></scene></storyboard>"))
                 ->instantiateInitialViewController();
         },
         "The view 'v256' is nested deeper than 256 views"},
        {"views nested 50,000 deep in a nib", [] { uikit::Nib::named("Deep")->instantiate(); },
         "The view 'v256' is nested deeper than 256 views"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        try {
            c.load();
            ADD_FAILURE() << "no error";
        } catch (const uikit::StoryboardError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // A depth within the limit still loads.
    auto fine = load(nestedViews(200, R"(<storyboard initialScene="s"><scene id="s">
                                          <controller class="UIViewController">)",
                                 "</controller></scene></storyboard>"))
                    ->instantiateInitialViewController();
    // Two hundred levels is under the 256-view limit, so it builds normally.
    EXPECT_NE(fine->view(), nullptr);
}

TEST_F(StoryboardTest, NumbersThatNameNoCaseOrBitsAreErrorsNamingTheKeyAndElement) {
    // Wraps a subject element in a root view of a one-scene storyboard and instantiates it.
    auto scene = [this](const std::string& subject) {
        return load(R"(<storyboard initialScene="s"><scene id="s">
          <controller class="UIViewController"><view id="root" class="UIView">)" +
                    subject + "</view></controller></scene></storyboard>")
            ->instantiateInitialViewController();
    };
    // Builds a view of the given class with id "subject" and one number property.
    auto subject = [](const std::string& kind, const std::string& key, const std::string& value) {
        return R"(<view id="subject" class=")" + kind + R"("><property key=")" + key +
               R"(" type="number" value=")" + value + R"("/></view>)";
    };
    struct Case {
        std::string element;
        const char* key;
        const char* shown;
    };
    const std::vector<Case> cases = {
        // Enumerations, made through the initialiser from a coder (views) or plainly.
        {subject("UIView", "contentMode", "13"), "contentMode", "13"},
        {subject("UIView", "contentMode", "2.5"), "contentMode", "2.5"},
        {subject("UITextField", "borderStyle", "-1"), "borderStyle", "-1"},
        {subject("UIActivityIndicatorView", "style", "50"), "style", "50"},
        // Option sets: a bit outside the set, a fraction, a negative number.
        {subject("EdgesView", "edges", "16"), "edges", "16"},
        {subject("EdgesView", "edges", "2.5"), "edges", "2.5"},
        {subject("EdgesView", "edges", "-1"), "edges", "-1"},
        // Whole numbers beyond their range or their own check.
        {subject("UIView", "tag", "1e300"), "tag", "1e+300"},
        {subject("UILabel", "numberOfLines", "-2"), "numberOfLines", "-2"},
        // Runtime attributes are checked the same way.
        {R"(<view id="subject" class="UIView">
              <runtimeAttribute keyPath="contentMode" type="number" value="99"/></view>)",
         "contentMode", "99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        try {
            scene(c.element);
            ADD_FAILURE() << "the storyboard loaded";
        } catch (const uikit::StoryboardError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(std::string("'") + c.key + "'"), std::string::npos) << message;
            EXPECT_NE(message.find("'subject'"), std::string::npos) << message;
            // The message must quote the key and the element id and echo the value as a double
            // prints, so 1e300 appears as "1e+300".
            EXPECT_NE(message.find(std::string("value ") + c.shown), std::string::npos) << message;
        }
    }

    // The ends of a range and a combination of bits are taken.
    auto controller = scene(R"(<view id="subject" class="EdgesView">
        <property key="edges" type="number" value="5"/>
        <property key="contentMode" type="number" value="12"/></view>)");
    // The subject is the root view's first subview.
    auto view = std::dynamic_pointer_cast<EdgesView>(controller->view()->subviews().at(0));
    ASSERT_NE(view, nullptr);
    // 5 is 1 | 4, a combination inside allEdges, so it is taken as top and bottom.
    EXPECT_EQ(view->edges(), top | bottom);
    // 12 is accepted as bottomRight, while 13 failed above, so 12 is the top of contentMode's
    // range.
    EXPECT_EQ(view->contentMode(), uikit::ContentMode::bottomRight);
    // Reading the key back goes through the registered getter and compares equal to Value(5.0).
    EXPECT_EQ(view->valueForKey("edges"), foundation::Value(5.0));
}

}  // namespace
