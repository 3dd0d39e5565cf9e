/*
 * Checks that addTopAndBottomBorder adds two sublayers of the given colour and thickness to a
 * view's layer. They are framed from the view's size at the moment of the call, and a second call
 * stacks two more instead of replacing the first two.
 */
#include <gtest/gtest.h>

#include "shared_ui/Hairlines.h"

namespace {

using coregraphics::Rect;

void expectFrame(const Rect& actual, const Rect& expected) {
    EXPECT_DOUBLE_EQ(actual.x(), expected.x());
    EXPECT_DOUBLE_EQ(actual.y(), expected.y());
    EXPECT_DOUBLE_EQ(actual.width(), expected.width());
    EXPECT_DOUBLE_EQ(actual.height(), expected.height());
}

TEST(HairlinesTest, FramesComeFromTheHeaderAtCallTimeAndStay) {
    auto header = uikit::View::create(Rect(0, 20, 375, 64));
    addTopAndBottomBorder(*header, uikit::Color::gray(), 0.18);
    const auto& lines = header->layer()->sublayers();
    ASSERT_EQ(lines.size(), 2u);
    expectFrame(lines[0]->frame(), Rect(0, 0, 375, 0.18));
    // The bottom line sits at height minus thickness: 64 - 0.18 = 63.82.
    expectFrame(lines[1]->frame(), Rect(0, 63.82, 375, 0.18));
    for (const auto& line : lines) {
        EXPECT_EQ(line->backgroundColor(), uikit::Color::gray().cgColor());
    }

    // Resizing the header afterwards leaves both lines where they were, because they do not follow
    // layout.
    header->setFrame(Rect(0, 20, 414, 80));
    header->layoutIfNeeded();
    expectFrame(lines[0]->frame(), Rect(0, 0, 375, 0.18));
    expectFrame(lines[1]->frame(), Rect(0, 63.82, 375, 0.18));

    addTopAndBottomBorder(*header, uikit::Color::gray(), 0.18);
    ASSERT_EQ(header->layer()->sublayers().size(), 4u) << "each call adds two more";
    // The new bottom line uses the later 414 × 80 size: 80 - 0.18 = 79.82.
    expectFrame(header->layer()->sublayers()[3]->frame(), Rect(0, 79.82, 414, 0.18));
}

}  // namespace
