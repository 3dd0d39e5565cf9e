/*
 * Unit-tests single LayoutConstraint objects rather than solved layouts. It covers what anchors
 * build, which pairings throw std::invalid_argument, on which view activation installs a
 * constraint, who owns it, how priority changes are limited, and how description() formats it.
 * Tree gives each test a 300 by 200 root holding a and b, with inner under a, so constraints can
 * run between siblings, across levels and from child to parent. The fixture registers classes
 * before each test body builds its Tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "uikit/RegisterClasses.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/views/View.h"

namespace {

using coregraphics::Rect;
using uikit::LayoutAttribute;
using uikit::LayoutConstraint;
using uikit::LayoutPriority;
using uikit::LayoutRelation;
using uikit::View;
using ViewRef = std::shared_ptr<View>;

class LayoutConstraintTest : public ::testing::Test {
  protected:
    void SetUp() override { uikit::registerClasses(); }
};

struct Tree {
    ViewRef root = View::create(Rect(0, 0, 300, 200));
    ViewRef a = View::create();
    ViewRef b = View::create();
    ViewRef inner = View::create();
    Tree() {
        root->addSubview(a);
        root->addSubview(b);
        a->addSubview(inner);
    }
};

TEST_F(LayoutConstraintTest, AnchorsMakeInactiveConstraintsWithTheirAttributes) {
    Tree tree;
    // Anchor-made constraints start inactive, with multiplier 1 and required priority unless told
    // otherwise.
    auto constraint = tree.a->leadingAnchor().constraintEqualTo(tree.b->trailingAnchor(), 8);
    EXPECT_FALSE(constraint->isActive());
    EXPECT_EQ(constraint->firstItem(), tree.a);
    EXPECT_EQ(constraint->firstAttribute(), LayoutAttribute::leading);
    EXPECT_EQ(constraint->relation(), LayoutRelation::equal);
    EXPECT_EQ(constraint->secondItem(), tree.b);
    EXPECT_EQ(constraint->secondAttribute(), LayoutAttribute::trailing);
    EXPECT_EQ(constraint->multiplier(), 1);
    EXPECT_EQ(constraint->constant(), 8);
    EXPECT_EQ(constraint->priority(), LayoutPriority::required);

    // A constant-only constraint has no second item, and its second attribute is notAnAttribute.
    auto fixed = tree.a->widthAnchor().constraintLessThanOrEqualToConstant(40);
    EXPECT_EQ(fixed->relation(), LayoutRelation::lessThanOrEqual);
    EXPECT_EQ(fixed->secondItem(), nullptr);
    EXPECT_EQ(fixed->secondAttribute(), LayoutAttribute::notAnAttribute);

    auto scaled = tree.a->heightAnchor().constraintGreaterThanOrEqualTo(
        tree.b->widthAnchor(), {.multiplier = 0.5, .constant = 3});
    EXPECT_EQ(scaled->relation(), LayoutRelation::greaterThanOrEqual);
    EXPECT_EQ(scaled->multiplier(), 0.5);
    EXPECT_EQ(scaled->constant(), 3);
    // className reports the platform's class name for a layout constraint.
    EXPECT_EQ(scaled->className(), "NSLayoutConstraint");
}

TEST_F(LayoutConstraintTest, PairingsThePlatformRefusesThrow) {
    Tree tree;
    const auto& a = tree.a;
    const auto& b = tree.b;
    // Each entry must throw std::invalid_argument. They cover a leading/left mix, a location
    // against a constant or with multiplier 0, a location against a dimension, x against y, a
    // second item without an attribute, no first item, a non-finite constant at creation or later,
    // and activation with no common ancestor.
    const std::vector<std::pair<const char*, std::function<void()>>> refused = {
        {"leading to left", [&] { a->leadingAnchor().constraintEqualTo(b->leftAnchor()); }},
        {"location to a constant",
         [&] {
             LayoutConstraint::create(a, LayoutAttribute::top, LayoutRelation::equal, nullptr,
                                      LayoutAttribute::notAnAttribute, 1, 10);
         }},
        {"location with multiplier 0",
         [&] {
             LayoutConstraint::create(a, LayoutAttribute::top, LayoutRelation::equal, b,
                                      LayoutAttribute::top, 0, 10);
         }},
        {"location to a dimension",
         [&] {
             LayoutConstraint::create(a, LayoutAttribute::left, LayoutRelation::equal, b,
                                      LayoutAttribute::width);
         }},
        {"across axes",
         [&] {
             LayoutConstraint::create(a, LayoutAttribute::centerX, LayoutRelation::equal, b,
                                      LayoutAttribute::centerY);
         }},
        {"second item without attribute",
         [&] {
             LayoutConstraint::create(a, LayoutAttribute::width, LayoutRelation::equal, b,
                                      LayoutAttribute::notAnAttribute);
         }},
        {"no first item",
         [&] {
             LayoutConstraint::create(nullptr, LayoutAttribute::width, LayoutRelation::equal,
                                      nullptr, LayoutAttribute::notAnAttribute, 1, 10);
         }},
        {"constant not finite", [&] { a->widthAnchor().constraintEqualToConstant(0.0 / 0.0); }},
        {"new constant not finite",
         [&] { a->widthAnchor().constraintEqualToConstant(1)->setConstant(1.0 / 0.0); }},
        {"items without a common ancestor",
         [&] {
             // Creation succeeds here; the throw comes from setActive, since the fresh view shares
             // no ancestor with a.
             a->widthAnchor().constraintEqualTo(View::create()->widthAnchor())->setActive(true);
         }},
    };
    for (const auto& [name, make] : refused) {
        EXPECT_THROW(make(), std::invalid_argument) << name;
    }
    // Width may relate to height (an aspect ratio).
    EXPECT_NO_THROW(a->widthAnchor().constraintEqualTo(b->heightAnchor()));
}

TEST_F(LayoutConstraintTest, ActivationInstallsOnTheNearestCommonAncestor) {
    Tree tree;
    struct Case {
        const char* name;
        std::shared_ptr<LayoutConstraint> constraint;
        ViewRef owner;
    };
    // Siblings and cross-level pairs install on root, child-to-parent on the parent a, and a
    // constant constraint on its own item.
    const std::vector<Case> cases = {
        {"siblings", tree.a->topAnchor().constraintEqualTo(tree.b->bottomAnchor()), tree.root},
        {"across levels", tree.inner->topAnchor().constraintEqualTo(tree.b->topAnchor()),
         tree.root},
        {"child to parent", tree.inner->topAnchor().constraintEqualTo(tree.a->topAnchor()), tree.a},
        {"one item", tree.inner->widthAnchor().constraintEqualToConstant(5), tree.inner},
    };
    for (const auto& [name, constraint, owner] : cases) {
        constraint->setActive(true);
        EXPECT_TRUE(constraint->isActive()) << name;
        // back() shows that installation appends to the owner's list.
        EXPECT_EQ(owner->constraints().back(), constraint) << name;
    }
    // Deactivation removes a constraint from its owner's list: root keeps only the cross-level
    // one, and inner's list becomes empty.
    LayoutConstraint::deactivate({cases[0].constraint, cases[3].constraint});
    EXPECT_FALSE(cases[0].constraint->isActive());
    EXPECT_EQ(tree.root->constraints(),
              (std::vector<std::shared_ptr<LayoutConstraint>>{cases[1].constraint}));
    EXPECT_TRUE(tree.inner->constraints().empty());
}

TEST_F(LayoutConstraintTest, TheInstallingViewOwnsTheConstraintAndItemsAreWeak) {
    Tree tree;
    std::weak_ptr<LayoutConstraint> weak;
    {
        // After the scope ends, only the installing view holds the constraint.
        auto constraint = tree.a->widthAnchor().constraintEqualTo(tree.b->widthAnchor());
        constraint->setActive(true);
        weak = constraint;
    }
    EXPECT_FALSE(weak.expired());
    // Deactivating drops that last reference, so the weak pointer expires.
    weak.lock()->setActive(false);
    EXPECT_TRUE(weak.expired());

    // Items are held weakly: resetting the only strong pointer leaves firstItem null, and such a
    // constraint can't be activated.
    auto orphan = View::create();
    auto constraint = orphan->widthAnchor().constraintEqualToConstant(10);
    orphan.reset();
    EXPECT_EQ(constraint->firstItem(), nullptr);
    EXPECT_THROW(constraint->setActive(true), std::invalid_argument);
}

TEST_F(LayoutConstraintTest, AnActiveConstraintCannotSwitchBetweenRequiredAndOptional) {
    Tree tree;
    auto constraint = tree.a->widthAnchor().constraintEqualToConstant(10);
    // While inactive, the priority moves freely between optional and required.
    constraint->setPriority(LayoutPriority::defaultHigh);
    constraint->setPriority(LayoutPriority::required);
    constraint->setActive(true);
    // Once active and required, setting any optional value throws logic_error and leaves the
    // priority as it was.
    EXPECT_THROW(constraint->setPriority(999), std::logic_error);
    EXPECT_EQ(constraint->priority(), LayoutPriority::required);

    auto optional = tree.a->heightAnchor().constraintEqualToConstant(10);
    optional->setPriority(LayoutPriority::defaultLow);
    optional->setActive(true);
    EXPECT_THROW(optional->setPriority(LayoutPriority::required), std::logic_error);
    // Changing from optional to optional is allowed while active.
    optional->setPriority(600);
    EXPECT_EQ(optional->priority(), 600);
    optional->setPriority(0);
    EXPECT_EQ(optional->priority(), 1) << "priorities are clamped to 1...1000";
}

TEST_F(LayoutConstraintTest, DescriptionNamesItemsAttributesAndState) {
    Tree tree;
    auto constraint = tree.a->leadingAnchor().constraintEqualTo(tree.b->trailingAnchor(), -8);
    constraint->setIdentifier("gap");
    const std::string a = LayoutConstraint::itemDescription(*tree.a);
    const std::string b = LayoutConstraint::itemDescription(*tree.b);
    // itemDescription begins with the class name and a hex address.
    EXPECT_EQ(a.rfind("UIView:0x", 0), 0u) << a;
    const std::string text = constraint->description();
    // The format is the quoted identifier, then items with attributes, the relation, the signed
    // constant and the state; no required priority appears within this span.
    EXPECT_NE(text.find("'gap' " + a + ".leading == " + b + ".trailing - 8   (inactive)>"),
              std::string::npos)
        << text;

    auto scaled = tree.a->widthAnchor().constraintLessThanOrEqualTo(tree.b->heightAnchor(),
                                                                    {.multiplier = 2});
    scaled->setPriority(LayoutPriority::defaultLow);
    scaled->setActive(true);
    // The multiplier prefixes the second item as "2*", and a non-required priority follows as
    // "@250".
    EXPECT_NE(scaled->description().find(a + ".width <= 2*" + b + ".height @250   (active)>"),
              std::string::npos)
        << scaled->description();
}

}  // namespace
