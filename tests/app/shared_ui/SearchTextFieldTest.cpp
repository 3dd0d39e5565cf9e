/*
 * Checks SearchTextField, a view that holds an image view and a text field side by side under its
 * own constraints. It can be made from a frame, with no arguments, or through the class registry
 * from a coder. Each way must give the same two subviews and the same layout: a 20-point icon 8
 * points in and centred vertically, with the text field filling the rest of the width and all of
 * the height. The last test places it by its inner field again and again, and checks the layout
 * holds and nothing is logged.
 */
#include "shared_ui/SearchTextField.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AppClasses.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/Coder.h"
#include "foundation/objects/Console.h"
#include "uikit/constraints/LayoutConstraint.h"

namespace {

using coregraphics::Rect;
using uikit::View;

class SearchTextFieldTest : public ::testing::Test {
  protected:
    // Registering the app's classes lets fromCoder find "SearchTextField" in the registry by name.
    void SetUp() override { registerAppClasses(); }

    // As a storyboard or nib makes it.
    static std::shared_ptr<SearchTextField> fromCoder(const Rect& frame) {
        // The coder carries only a frame, so the subviews and constraints on this path come from
        // the class itself.
        foundation::Coder coder;
        coder.encode("frame", frame);
        auto object =
            foundation::ClassRegistry::shared().find("SearchTextField")->makeWithCoder(coder);
        return std::dynamic_pointer_cast<SearchTextField>(object);
    }
};

TEST_F(SearchTextFieldTest, EitherInitialiserBuildsTheSameTwoPartsAndLayout) {
    const std::vector<std::pair<const char*, std::function<std::shared_ptr<SearchTextField>()>>>
        makers = {
            {"from a frame", [] { return SearchTextField::create(Rect(0, 0, 300, 40)); }},
            {"without arguments",
             [] {
                 auto field = SearchTextField::create();
                 field->setFrame(Rect(0, 0, 300, 40));
                 return field;
             }},
            {"from a coder", [] { return fromCoder(Rect(0, 0, 300, 40)); }},
        };
    for (const auto& [name, make] : makers) {
        auto field = make();
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->subviews(),
                  (std::vector<std::shared_ptr<View>>{field->imageView(), field->textField()}))
            << name;
        EXPECT_TRUE(field->translatesAutoresizingMaskIntoConstraints()) << name;
        EXPECT_FALSE(field->imageView()->translatesAutoresizingMaskIntoConstraints()) << name;
        EXPECT_FALSE(field->textField()->translatesAutoresizingMaskIntoConstraints()) << name;
        // Six constraints sit on the field itself and two on the icon; only their counts are
        // checked here.
        EXPECT_EQ(field->constraints().size(), 6u) << name;
        EXPECT_EQ(field->imageView()->constraints().size(), 2u) << name;
        // Nothing of their own: the users configure them.
        EXPECT_EQ(field->imageView()->image(), nullptr) << name;
        EXPECT_EQ(field->textField()->placeholder(), std::nullopt) << name;
        EXPECT_EQ(field->textField()->borderStyle(), uikit::TextBorderStyle::none) << name;

        field->layoutIfNeeded();
        // The icon's y is (40 - 20) / 2 = 10. The text field starts at 8 + 20 + 8 = 36 and takes
        // the remaining 300 - 36 = 264.
        EXPECT_EQ(field->imageView()->frame(), Rect(8, 10, 20, 20)) << name;
        EXPECT_EQ(field->textField()->frame(), Rect(36, 0, 264, 40)) << name;
        EXPECT_EQ(field->subviews().size(), 2u) << name;
    }
}

TEST_F(SearchTextFieldTest, TheIconStaysCentredAndTheFieldFillsTheHeight) {
    auto field = SearchTextField::create(Rect(0, 0, 300, 40));
    field->layoutIfNeeded();
    // The icon's y stays (height - 20) / 2 even when that is fractional (0.5 at height 21) or
    // negative (-5 at height 10, where the icon spills outside the view).
    const std::vector<std::pair<Rect, Rect>> sizes = {
        {Rect(0, 0, 300, 60), Rect(8, 20, 20, 20)},
        {Rect(0, 0, 300, 21), Rect(8, 0.5, 20, 20)},
        {Rect(10, 10, 200, 10), Rect(8, -5, 20, 20)},
    };
    for (const auto& [frame, icon] : sizes) {
        field->setFrame(frame);
        field->layoutIfNeeded();
        EXPECT_EQ(field->imageView()->frame(), icon);
        EXPECT_EQ(field->textField()->frame(),
                  Rect(36, 0, frame.size.width - 36, frame.size.height));
    }
}

TEST_F(SearchTextFieldTest, PlacedAgainAndAgainByItsInnerFieldItsLayoutStaysTheSame) {
    auto container = View::create(Rect(0, 0, 320, 50));
    auto field = SearchTextField::create();
    foundation::Console::Capture capture;
    // Each placement adds the same view again and activates three new constraints, so the
    // container ends with 3 × 3 = 9.
    for (int placement = 0; placement < 3; ++placement) {
        container->addSubview(field);
        field->setTranslatesAutoresizingMaskIntoConstraints(false);
        field->trailingAnchor().constraintEqualTo(container->trailingAnchor(), 0)->setActive(true);
        field->textField()
            ->leadingAnchor()
            .constraintEqualTo(container->leadingAnchor(), 0)
            ->setActive(true);
        field->centerYAnchor().constraintEqualTo(container->centerYAnchor())->setActive(true);
        container->layoutIfNeeded();
    }
    EXPECT_EQ(container->constraints().size(), 9u);
    // An empty console capture means no layout pass logged a constraint conflict.
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(container->subviews().size(), 1u);

    // The icon lies outside the container; the height is the inner field's own.
    const double height = field->textField()->intrinsicContentSize().height;
    // The inner field's leading edge is pinned to the container's, so the field's own frame starts
    // 36 points to the left and is 320 + 36 = 356 wide.
    EXPECT_EQ(field->frame(), Rect(-36, (50 - height) / 2, 356, height));
    EXPECT_EQ(field->textField()->frame(), Rect(36, 0, 320, height));
    EXPECT_EQ(field->imageView()->frame(), Rect(8, (height - 20) / 2, 20, 20));
}

}  // namespace
