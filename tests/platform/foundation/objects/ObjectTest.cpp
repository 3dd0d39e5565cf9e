/*
 * Exercises the runtime object model, where classes registered by name through ClassBuilder and
 * ClassRegistry carry properties, outlets and actions that instances find along their superclass
 * chain. The fixture's SetUp registers the same class names again before each fixture test. Typed
 * properties convert or refuse incoming Values, an extension adds keys to an already registered
 * class, and a Coder carries registered keys from one object to another, except the keys of a
 * class that codes its own. Associated values and the Coder's typed decoding are checked on their
 * own.
 */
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

// Plain fields behind the TestBase registration: width is reached only through the property
// lambdas, and pressed counts calls of the press: action.
class Base : public Object {
  public:
    double width = 0;
    int pressed = 0;
    void press() { ++pressed; }
};

// partner is a weak_ptr, so the outlet lets its destination die once nothing else holds it;
// tapped: stores whatever sender it is handed.
class Target : public Base {
  public:
    std::weak_ptr<Base> partner;
    std::shared_ptr<Base> lastSender;
    void tapped(std::shared_ptr<Base> sender) { lastSender = std::move(sender); }
};

// Never registered, so outlets of Base type refuse it, and its className comes from its C++ type.
class Unregistered : public Object {};

// The values skip 2 to 4, so the enumeration check can refuse 3, a whole number that is no listed
// case.
enum class Shape { square = 0, circle = 1, star = 5 };
// Bit flags whose union, 7, is the allowed mask: 5 (north and east) fits inside it, while 8 lies
// outside it.
enum Sides : unsigned { north = 1, south = 2, east = 4 };

// A class of every kind of typed property. Keyed coding is open to the tests.
class Gadget : public Base {
  public:
    int count() const { return count_; }
    void setCount(int count) { count_ = count; }
    double size() const { return size_; }
    void setSize(double size) { size_ = size; }
    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }
    const std::optional<std::string>& label() const { return label_; }
    void setLabel(std::optional<std::string> label) { label_ = std::move(label); }
    Shape shape() const { return shape_; }
    void setShape(Shape shape) { shape_ = shape; }
    Sides sides() const { return sides_; }
    void setSides(Sides sides) { sides_ = sides; }
    std::shared_ptr<Base> part() const { return part_; }
    void setPart(std::shared_ptr<Base> part) { part_ = std::move(part); }

    using Object::applyCodedValues;
    using Object::encodeRegisteredValues;

  private:
    int count_ = 0;
    double size_ = 0;
    bool on_ = false;
    std::optional<std::string> label_;
    Shape shape_ = Shape::square;
    // Sides(0) sets no flag, and a fresh gadget reads it back as 0.0 in the cases table.
    Sides sides_ = Sides(0);
    std::shared_ptr<Base> part_;
};

// Codes its own key "secret", so keyed coding leaves it alone.
class SecretGadget : public Gadget {
  public:
    int secret = 0;
};

class UnregisteredGadget : public Gadget {};

// TestBase is registered with an empty superclass name as the root of the chain; TestTarget names
// TestBase, so it inherits width and press:.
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

// Typed properties get member-function setters and getters, and Values are converted to those
// types. size adds a validator that refuses negatives, enumeration lists the allowed Shape cases,
// and options gives the mask of allowed Sides bits.
void registerGadgets() {
    using G = Gadget;
    ClassRegistry::shared().registerClass(
        ClassBuilder<G>("TestGadget", "TestBase")
            .property("count", &G::setCount, &G::count)
            .property("size", &G::setSize, &G::size, [](double size) { return size >= 0; })
            .property("on", &G::setOn, &G::isOn)
            .property("label", &G::setLabel, &G::label)
            .enumeration("shape", &G::setShape, &G::shape,
                         {Shape::square, Shape::circle, Shape::star})
            .options("sides", &G::setSides, &G::sides, Sides(north | south | east))
            .property("part", &G::setPart, &G::part)
            .build());
    ClassRegistry::shared().registerClass(
        ClassBuilder<SecretGadget>("TestSecretGadget", "TestGadget")
            .codesItsOwnKeys()
            .property(
                "secret", [](SecretGadget& g, int secret) { g.secret = secret; },
                [](const SecretGadget& g) { return g.secret; })
            .build());
}

class ObjectTest : public ::testing::Test {
  protected:
    // Runs before each fixture test, so the shared registry holds all five test classes whatever
    // order the tests run in.
    void SetUp() override {
        registerTestClasses();
        registerGadgets();
    }
};

TEST_F(ObjectTest, InstantiatesByNameAndKnowsItsClassChain) {
    ObjectRef object = ClassRegistry::shared().instantiate("TestTarget");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Target>(object), nullptr);
    EXPECT_EQ(object->className(), "TestTarget");
    EXPECT_TRUE(object->isKindOfClass("TestBase"));
    // A Base is a TestBase, and a base class is no kind of its subclass TestTarget.
    EXPECT_FALSE(std::make_shared<Base>()->isKindOfClass("TestTarget"));
    EXPECT_EQ(ClassRegistry::shared().instantiate("NoSuchClass"), nullptr);
}

TEST_F(ObjectTest, KeysOutletsAndActionsAreFoundThroughTheSuperclass) {
    auto target = std::make_shared<Target>();
    auto partner = std::make_shared<Base>();

    // width is registered on TestBase, not TestTarget, so the lookup succeeds through the
    // superclass; an unknown key fails to set and reads back as no value.
    EXPECT_TRUE(target->setValueForKey("width", 12.5));
    EXPECT_EQ(target->width, 12.5);
    EXPECT_EQ(std::get<double>(*target->valueForKey("width")), 12.5);
    EXPECT_FALSE(target->setValueForKey("height", 1.0));
    EXPECT_FALSE(target->valueForKey("height").has_value());

    EXPECT_TRUE(target->setOutlet("partner", partner));
    EXPECT_EQ(target->partner.lock(), partner);
    // Unregistered does not derive from Base, so it cannot be held by the weak_ptr<Base> outlet
    // and is refused.
    EXPECT_FALSE(target->setOutlet("partner", std::make_shared<Unregistered>()));
    EXPECT_FALSE(target->setOutlet("nothing", partner));

    // press: comes from TestBase and ignores its sender, while tapped: keeps it, so pressed ends
    // at 1 and lastSender at partner.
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
        // partner is destroyed at the closing brace, after which the outlet's weak pointer must
        // report expired.
        auto partner = std::make_shared<Base>();
        target->setOutlet("partner", partner);
        EXPECT_FALSE(target->partner.expired());
    }
    EXPECT_TRUE(target->partner.expired());
}

TEST_F(ObjectTest, AnExtensionAddsKeysToARegisteredClassAndItsSubclasses) {
    // The builder reuses an already registered name and goes to extendClass rather than
    // registerClass, adding height to TestBase and so also to Target. Its getter doubles width, so
    // setting 4.0 reads back 8.0.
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

    // extendClass refuses a name with no registration and does not create one.
    auto stray = ClassBuilder<Base>("NoSuchClass", "").build();
    EXPECT_FALSE(ClassRegistry::shared().extendClass(stray));
    EXPECT_EQ(ClassRegistry::shared().find("NoSuchClass"), nullptr);
}

TEST_F(ObjectTest, TypedPropertiesIgnoreOtherKindsAndRefuseWhatTheyCannotHold) {
    auto part = std::make_shared<Base>();
    struct Case {
        const char* key;
        Value value;
        bool accepted;
        Value after;  // what the key reads after setting the value on a fresh gadget
    };
    // Worked cases: count takes 7.0, and true as 1, but refuses 2.5 (not whole) and 1e300 (beyond
    // int). A string for count or on is ignored and leaves the default. shape 3.0 is no listed
    // case, sides 8.0 falls outside the mask 7, and -1.0 is negative. An Unregistered object is no
    // Base, so part reads back as none.
    const Case cases[] = {
        {"count", 7.0, true, 7.0},
        {"count", true, true, 1.0},
        {"count", 2.5, false, 0.0},
        {"count", 1e300, false, 0.0},
        {"count", std::string("7"), true, 0.0},
        {"size", 2.5, true, 2.5},
        {"size", -1.0, false, 0.0},
        {"on", 1.0, true, true},
        {"on", std::string("yes"), true, false},
        {"label", std::string("tag"), true, std::string("tag")},
        {"label", Value(), true, Value()},
        {"shape", 5.0, true, 5.0},
        {"shape", 3.0, false, 0.0},
        {"shape", 1.5, false, 0.0},
        {"sides", 5.0, true, 5.0},
        {"sides", 8.0, false, 0.0},
        {"sides", -1.0, false, 0.0},
        {"part", ObjectRef(part), true, ObjectRef(part)},
        {"part", ObjectRef(std::make_shared<Unregistered>()), true, Value()},
    };
    for (const Case& c : cases) {
        auto gadget = std::make_shared<Gadget>();
        EXPECT_EQ(gadget->validateValueForKey(c.key, c.value), c.accepted) << c.key;
        // Every case sets with true, even a refused value; the refusal shows only in the value
        // read back, which keeps the fresh gadget's default.
        EXPECT_TRUE(gadget->setValueForKey(c.key, c.value)) << c.key;
        EXPECT_EQ(gadget->valueForKey(c.key), c.after) << c.key;
    }
    // A key the class does not have has no rule to break, so validation passes.
    EXPECT_TRUE(std::make_shared<Gadget>()->validateValueForKey("noSuchKey", 1.0));
}

TEST_F(ObjectTest, KeyedCodingCoversTheChainExceptClassesThatCodeThemselves) {
    auto original = std::make_shared<SecretGadget>();
    original->setCount(3);
    original->setShape(Shape::star);
    original->setLabel("north");
    original->width = 4;
    original->secret = 9;
    foundation::Coder coder;
    // Every registered key along the chain is written as a Value, numbers as doubles, so count 3
    // decodes as 3.0; secret is left out.
    original->encodeRegisteredValues(coder);
    EXPECT_EQ(coder.decode("count"), Value(3.0));
    EXPECT_EQ(coder.decode("width"), Value(4.0)) << "the superclass's keys are coded too";
    EXPECT_FALSE(coder.containsValueForKey("secret"));

    // A secret placed in the coder by hand is still not applied, because the class codes that key
    // itself.
    coder.encode("secret", 5.0);
    auto copy = std::make_shared<SecretGadget>();
    copy->applyCodedValues(coder);
    EXPECT_EQ(copy->count(), 3);
    EXPECT_EQ(copy->shape(), Shape::star);
    EXPECT_EQ(copy->label(), "north");
    EXPECT_EQ(copy->width, 4);
    EXPECT_EQ(copy->secret, 0) << "its own keys are its own business";

    // A subclass nobody registered is coded as the nearest registered class it belongs to.
    auto stranger = std::make_shared<UnregisteredGadget>();
    // UnregisteredGadget has no registry entry, so the keys of TestGadget and TestBase are applied
    // to it.
    stranger->applyCodedValues(coder);
    EXPECT_EQ(stranger->count(), 3);
    EXPECT_EQ(stranger->width, 4);
}

TEST_F(ObjectTest, AnUnregisteredClassIsNamedByItsType) {
    // With no registration, className gives the readable C++ type name, anonymous namespace
    // included.
    EXPECT_EQ(std::make_shared<Unregistered>()->className(), "(anonymous namespace)::Unregistered");
}

TEST(AssociatedValueTest, SettingNoneRemovesTheValue) {
    // Associated values are looked up by the pointer passed, here &key.
    static const char key = 0;
    auto object = std::make_shared<Base>();
    EXPECT_TRUE(foundation::isNone(object->associatedValue(&key)));
    object->setAssociatedValue(&key, std::string("border"));
    EXPECT_EQ(std::get<std::string>(object->associatedValue(&key)), "border");
    // Setting an empty Value removes the entry, so the next read gives none again.
    object->setAssociatedValue(&key, Value{});
    EXPECT_TRUE(foundation::isNone(object->associatedValue(&key)));
}

TEST(CoderTest, DecodesOnlyPresentValuesOfTheAskedType) {
    foundation::Coder coder;
    coder.encode("value", 5.0);
    // decodeAs yields a value only when the key is present and holds the asked type: a stored
    // double is no string.
    EXPECT_EQ(coder.decodeAs<double>("value"), 5.0);
    EXPECT_FALSE(coder.decodeAs<std::string>("value").has_value());
    EXPECT_FALSE(coder.decodeAs<double>("missing").has_value());
    EXPECT_TRUE(foundation::isNone(coder.decode("missing")));
}

}  // namespace
