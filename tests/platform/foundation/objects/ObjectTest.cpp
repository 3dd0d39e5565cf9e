#include <gtest/gtest.h>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/Coder.h"
#include "foundation/objects/Object.h"

namespace {

using foundation::ClassBuilder;
using foundation::ClassRegistry;
using foundation::Object;
using foundation::ObjectRef;
using foundation::Value;

class Base : public Object {
  public:
    double width = 0;
    int pressed = 0;
    void press() { ++pressed; }
};

class Target : public Base {
  public:
    std::weak_ptr<Base> partner;
    std::shared_ptr<Base> lastSender;
    void tapped(std::shared_ptr<Base> sender) { lastSender = std::move(sender); }
};

class Unregistered : public Object {};

void registerTestClasses() {
    ClassRegistry::shared().registerClass(
        ClassBuilder<Base>("TestBase", "")
            .action("press:", &Base::press)
            .property(
                "width", [](Base& b, const Value& v) { b.width = std::get<double>(v); },
                [](const Base& b) { return Value(b.width); })
            .build());
    ClassRegistry::shared().registerClass(ClassBuilder<Target>("TestTarget", "TestBase")
                                              .outlet("partner", &Target::partner)
                                              .action("tapped:", &Target::tapped)
                                              .build());
}

class ObjectTest : public ::testing::Test {
  protected:
    void SetUp() override { registerTestClasses(); }
};

TEST_F(ObjectTest, InstantiatesByNameAndKnowsItsClassChain) {
    ObjectRef object = ClassRegistry::shared().instantiate("TestTarget");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Target>(object), nullptr);
    EXPECT_EQ(object->className(), "TestTarget");
    EXPECT_TRUE(object->isKindOfClass("TestBase"));
    EXPECT_FALSE(std::make_shared<Base>()->isKindOfClass("TestTarget"));
    EXPECT_EQ(ClassRegistry::shared().instantiate("NoSuchClass"), nullptr);
}

TEST_F(ObjectTest, KeysOutletsAndActionsAreFoundThroughTheSuperclass) {
    auto target = std::make_shared<Target>();
    auto partner = std::make_shared<Base>();

    EXPECT_TRUE(target->setValueForKey("width", 12.5));
    EXPECT_EQ(target->width, 12.5);
    EXPECT_EQ(std::get<double>(*target->valueForKey("width")), 12.5);
    EXPECT_FALSE(target->setValueForKey("height", 1.0));
    EXPECT_FALSE(target->valueForKey("height").has_value());

    EXPECT_TRUE(target->setOutlet("partner", partner));
    EXPECT_EQ(target->partner.lock(), partner);
    EXPECT_FALSE(target->setOutlet("partner", std::make_shared<Unregistered>()));
    EXPECT_FALSE(target->setOutlet("nothing", partner));

    EXPECT_TRUE(target->performAction("press:", partner));
    EXPECT_TRUE(target->performAction("tapped:", partner));
    EXPECT_EQ(target->pressed, 1);
    EXPECT_EQ(target->lastSender, partner);
    EXPECT_FALSE(target->respondsToSelector("missing:"));
    EXPECT_FALSE(target->performAction("missing:", partner));
}

TEST_F(ObjectTest, OutletsHoldTheirDestinationWeakly) {
    auto target = std::make_shared<Target>();
    {
        auto partner = std::make_shared<Base>();
        target->setOutlet("partner", partner);
        EXPECT_FALSE(target->partner.expired());
    }
    EXPECT_TRUE(target->partner.expired());
}

TEST_F(ObjectTest, AnExtensionAddsKeysToARegisteredClassAndItsSubclasses) {
    auto extension =
        ClassBuilder<Base>("TestBase", "")
            .property(
                "height", [](Base& b, const Value& v) { b.width = std::get<double>(v); },
                [](const Base& b) { return Value(b.width * 2); })
            .build();
    auto target = std::make_shared<Target>();
    EXPECT_FALSE(target->hasKey("height"));
    EXPECT_TRUE(ClassRegistry::shared().extendClass(extension));
    EXPECT_TRUE(target->setValueForKey("height", 4.0));
    EXPECT_EQ(target->valueForKey("height"), Value(8.0));
    EXPECT_TRUE(target->respondsToSelector("press:")) << "the class keeps its own members";

    auto stray = ClassBuilder<Base>("NoSuchClass", "").build();
    EXPECT_FALSE(ClassRegistry::shared().extendClass(stray));
    EXPECT_EQ(ClassRegistry::shared().find("NoSuchClass"), nullptr);
}

TEST_F(ObjectTest, AnUnregisteredClassIsNamedByItsType) {
    EXPECT_EQ(std::make_shared<Unregistered>()->className(), "(anonymous namespace)::Unregistered");
}

TEST(AssociatedValueTest, SettingNoneRemovesTheValue) {
    static const char key = 0;
    auto object = std::make_shared<Base>();
    EXPECT_TRUE(foundation::isNone(object->associatedValue(&key)));
    object->setAssociatedValue(&key, std::string("border"));
    EXPECT_EQ(std::get<std::string>(object->associatedValue(&key)), "border");
    object->setAssociatedValue(&key, Value{});
    EXPECT_TRUE(foundation::isNone(object->associatedValue(&key)));
}

TEST(CoderTest, DecodesOnlyPresentValuesOfTheAskedType) {
    foundation::Coder coder;
    coder.encode("value", 5.0);
    EXPECT_EQ(coder.decodeAs<double>("value"), 5.0);
    EXPECT_FALSE(coder.decodeAs<std::string>("value").has_value());
    EXPECT_FALSE(coder.decodeAs<double>("missing").has_value());
    EXPECT_TRUE(foundation::isNone(coder.decode("missing")));
}

}  // namespace
