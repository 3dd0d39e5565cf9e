/*
 * Checks that registerClasses makes framework classes known by name, that app subclasses
 * registered through ClassBuilder are made as themselves, that views and controllers take their
 * properties by key, and that coders rebuild objects through their initialisers. SetUp registers
 * the framework classes and two test classes before each test. BadgeView adds a subview in both of
 * its init paths, so counting subviews shows which initialiser ran.
 */
#include <gtest/gtest.h>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/Coder.h"
#include "uikit/RegisterClasses.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controllers/TabBarController.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/View.h"

namespace {

using coregraphics::Rect;
using foundation::ClassRegistry;
using foundation::Coder;
using foundation::Value;
using uikit::Color;
using uikit::View;
using uikit::ViewController;

// A view that builds a subview in its initialiser and refuses archives marked "broken".
class BadgeView : public View {
  public:
    // make runs the frame initialiser, so a BadgeView from create() already has its badge.
    static std::shared_ptr<BadgeView> create() { return make<BadgeView>(); }
    std::shared_ptr<View> badge;

  protected:
    void initWithFrame(const Rect& frame) override {
        View::initWithFrame(frame);
        setUp();
    }
    // Returning false tells the coder factory to fail, and makeWithCoder then yields null, as the
    // broken case below checks.
    bool initWithCoder(const Coder& coder) override {
        if (!View::initWithCoder(coder) || coder.containsValueForKey("broken")) {
            return false;
        }
        setUp();
        return true;
    }

  private:
    // Both initialisers call this, so a badge exists whichever path made the view.
    void setUp() {
        badge = View::create(Rect(0, 0, 8, 8));
        addSubview(badge);
    }
};

class ProfileVC : public ViewController {};

class RegisterClassesTest : public ::testing::Test {
  protected:
    // Registration repeats before every test, so each test sees the same registry setup.
    void SetUp() override {
        uikit::registerClasses();
        // BadgeView gets a coder factory of its own; ProfileVC registers none, so it is tested
        // only through instantiate and key setting.
        ClassRegistry::shared().registerClass(
            foundation::ClassBuilder<BadgeView>("BadgeView", "UIView")
                .withCoder([](Coder& c) { return View::makeWithCoder<BadgeView>(c); })
                .build());
        ClassRegistry::shared().registerClass(
            foundation::ClassBuilder<ProfileVC>("ProfileVC", "UIViewController").build());
    }
};

TEST_F(RegisterClassesTest, TheFrameworkClassesAreKnownByName) {
    auto& registry = ClassRegistry::shared();
    for (const char* name : {"UIResponder", "UIView", "UIWindow", "UIScrollView", "UITableView",
                             "UITableViewCell", "UICollectionView", "UICollectionViewCell",
                             "UIViewController", "UINavigationController", "UITabBarController"}) {
        // Each name has to produce an object whose className matches and which descends from
        // UIResponder.
        auto object = registry.instantiate(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->className(), name);
        EXPECT_TRUE(object->isKindOfClass("UIResponder")) << name;
    }
    EXPECT_TRUE(registry.isSubclass("UIWindow", "UIView"));
    EXPECT_TRUE(registry.isSubclass("UITabBarController", "UIViewController"));
    // A framework class registered with a coder factory exposes it through find().
    EXPECT_NE(registry.find("UIView")->makeWithCoder, nullptr);
}

TEST_F(RegisterClassesTest, AppClassesAreMadeAsThemselves) {
    auto profile = ClassRegistry::shared().instantiate("ProfileVC");
    EXPECT_NE(std::dynamic_pointer_cast<ProfileVC>(profile), nullptr)
        << "the inherited factory would have made a plain controller";
    auto badge =
        std::dynamic_pointer_cast<BadgeView>(ClassRegistry::shared().instantiate("BadgeView"));
    ASSERT_NE(badge, nullptr);
    // One subview shows that instantiate ran BadgeView's frame initialiser and not View's.
    EXPECT_EQ(badge->subviews().size(), 1u);
}

TEST_F(RegisterClassesTest, ViewsAreSetAndReadByKey) {
    auto view = View::create();
    struct Case {
        const char* key;
        Value value;
    };
    // Each value has to be accepted and read back equal; numbers stand for integers, flags and
    // enums.
    const Case cases[] = {
        {"frame", Rect(1, 2, 30, 40)},
        {"backgroundColor", Color::orange().cgColor()},
        {"tag", 999999.0},
        {"hidden", true},
        {"alpha", 0.5},
        {"userInteractionEnabled", false},
        {"clipsToBounds", true},
        {"contentMode", 1.0},
        {"accessibilityIdentifier", std::string("loginButton")},
        {"translatesAutoresizingMaskIntoConstraints", false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(view->setValueForKey(c.key, c.value)) << c.key;
        EXPECT_EQ(view->valueForKey(c.key), c.value) << c.key;
    }
    EXPECT_EQ(view->frame(), Rect(1, 2, 30, 40));
    EXPECT_EQ(view->backgroundColor(), Color::orange());
    // viewWithTag looks at the view itself as well as its subviews.
    EXPECT_EQ(view->viewWithTag(999999), view);
    EXPECT_TRUE(view->isHidden());
    EXPECT_TRUE(view->clipsToBounds());
    // contentMode 1.0 sets scaleAspectFit.
    EXPECT_EQ(view->contentMode(), uikit::ContentMode::scaleAspectFit);
    EXPECT_FALSE(view->isUserInteractionEnabled());

    // An empty Value clears the optional background colour.
    EXPECT_TRUE(view->setValueForKey("backgroundColor", Value{}));
    EXPECT_FALSE(view->backgroundColor().has_value());
    EXPECT_TRUE(view->setValueForKey("hidden", 0.0)) << "numbers are flags too";
    EXPECT_FALSE(view->isHidden());
    view->setValueForKey("tag", std::string("seven"));
    // setValueForKey with a string for tag leaves the earlier 999999 in place.
    EXPECT_EQ(view->tag(), 999999) << "a value of the wrong type is ignored";
}

TEST_F(RegisterClassesTest, ControllersAreSetByKey) {
    auto controller = ClassRegistry::shared().instantiate("ProfileVC");
    EXPECT_TRUE(controller->setValueForKey("title", std::string("Profile")));
    // Style 0 maps to fullScreen.
    EXPECT_TRUE(controller->setValueForKey("modalPresentationStyle", 0.0));
    auto profile = std::static_pointer_cast<ProfileVC>(controller);
    EXPECT_EQ(profile->title(), "Profile");
    EXPECT_EQ(profile->modalPresentationStyle(), uikit::ModalPresentationStyle::fullScreen);

    auto tabs = uikit::TabBarController::create();
    tabs->setViewControllers({ViewController::create(), ViewController::create()});
    // Two child controllers make index 1 valid.
    EXPECT_TRUE(tabs->setValueForKey("selectedIndex", 1.0));
    EXPECT_EQ(tabs->selectedIndex(), 1u);
}

TEST_F(RegisterClassesTest, CodersMakeViewsThroughTheirInitialisers) {
    Coder coder;
    coder.encode("frame", Rect(0, 0, 300, 40));
    coder.encode("tag", 5.0);
    coder.encode("accessibilityIdentifier", std::string("searchField"));
    // An unknown key in the archive must not stop decoding; the known keys still apply, and the
    // badge subview shows that initWithCoder ran.
    coder.encode("unknownKey", true);

    auto made = ClassRegistry::shared().find("BadgeView")->makeWithCoder(coder);
    auto badge = std::dynamic_pointer_cast<BadgeView>(made);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->frame(), Rect(0, 0, 300, 40));
    EXPECT_EQ(badge->tag(), 5);
    EXPECT_EQ(badge->accessibilityIdentifier(), "searchField");
    EXPECT_EQ(badge->subviews().size(), 1u);

    // The same archive plus the "broken" key makes BadgeView's initialiser refuse it.
    coder.encode("broken", true);
    EXPECT_EQ(ClassRegistry::shared().find("BadgeView")->makeWithCoder(coder), nullptr);

    Coder windowCoder;
    auto window = std::dynamic_pointer_cast<uikit::Window>(
        ClassRegistry::shared().find("UIWindow")->makeWithCoder(windowCoder));
    ASSERT_NE(window, nullptr);
    // A window decoded from an empty archive starts hidden.
    EXPECT_TRUE(window->isHidden());

    Coder controllerCoder;
    controllerCoder.encode("title", std::string("Menu"));
    auto controller = std::dynamic_pointer_cast<uikit::NavigationController>(
        ClassRegistry::shared().find("UINavigationController")->makeWithCoder(controllerCoder));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->title(), "Menu");
}

TEST_F(RegisterClassesTest, TablesCollectionsAndCellsComeBackFromTheirArchivesWithTheirKeys) {
    struct Case {
        const char* className;
        const char* key;
        Value value;
    };
    // Each case sets a key on a fresh instance, encodes it, rebuilds it through the class's coder
    // factory and expects the same class and value back.
    const Case cases[] = {
        {"UITableView", "rowHeight", 353.0},
        {"UITableViewCell", "reuseIdentifier", std::string("Row")},
        {"UITableViewCell", "selectionStyle", 0.0},
        {"UICollectionView", "itemSize", coregraphics::Size{165, 80}},
        {"UICollectionView", "minimumInteritemSpacing", 5.0},
        {"UICollectionView", "sectionInset", coregraphics::EdgeInsets{1, 2, 3, 4}},
        {"UICollectionView", "scrollDirection", 1.0},
        {"UICollectionViewCell", "reuseIdentifier", std::string("Item")},
    };
    auto& registry = ClassRegistry::shared();
    for (const Case& c : cases) {
        auto view = std::dynamic_pointer_cast<View>(registry.instantiate(c.className));
        ASSERT_NE(view, nullptr) << c.className;
        ASSERT_TRUE(view->setValueForKey(c.key, c.value)) << c.className << " " << c.key;
        Coder coder;
        // The archive comes from the view's own encoder, so the round trip checks that encode and
        // decode agree on the key.
        view->encodeWithCoder(coder);
        auto copy = registry.find(c.className)->makeWithCoder(coder);
        ASSERT_NE(copy, nullptr) << c.className;
        EXPECT_EQ(copy->className(), c.className);
        EXPECT_EQ(copy->valueForKey(c.key), c.value) << c.className << " " << c.key;
    }
}

}  // namespace
