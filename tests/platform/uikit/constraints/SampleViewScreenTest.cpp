/*
 * Checks that the view-based sample screen, laid out through its root view, puts every card and
 * its subtitle exactly where a solver fed the reference screen's constraints puts them. The check
 * runs at the starting constants and again after changing the header height and one card's
 * subtitle height. On the reference side, constants are changed on the solver, which then runs
 * updateVariables. On the view side, constants are changed on layout constraints, and the root
 * then runs layoutIfNeeded.
 */
#include "platform/support/SampleViewScreen.h"

#include <gtest/gtest.h>

#include "platform/support/SampleScreen.h"
#include "uikit/constraints/solver/Solver.h"

namespace {

using coregraphics::Rect;

// Laid out through views, the sample screen lands where the solver alone puts it, and a
// changed constant moves it the same way.
TEST(SampleViewScreenTest, ViewsLandWhereTheSolverPutsTheScreen) {
    testsupport::SampleScreen reference;
    uikit::layout::Solver solver;
    for (const auto& constraint : reference.constraints()) {
        ASSERT_FALSE(solver.addConstraint(constraint));
    }
    testsupport::SampleViewScreen screen;
    EXPECT_EQ(screen.views().size(), 200u);
    EXPECT_GE(screen.constraints().size(), 800u);
    // Activation happens once, before the loop; inside the loop only constants change on both
    // sides.
    screen.activate();

    for (double headerHeight : {44.0, 60.0}) {
        ASSERT_FALSE(solver.setConstant(reference.headerHeight(), headerHeight));
        // The subtitle height follows the header height: 4 when the header is 44 and 20 when it is
        // 60, so each round makes the same pair of changes on both sides.
        ASSERT_FALSE(solver.setConstant(reference.cards()[24].subtitleHeight, headerHeight - 40));
        solver.updateVariables();
        screen.headerHeight()->setConstant(headerHeight);
        screen.cards()[24].subtitleHeight->setConstant(headerHeight - 40);
        screen.root()->layoutIfNeeded();

        for (std::size_t index = 0; index < screen.cards().size(); ++index) {
            const auto& expected = reference.cards()[index];
            const auto& card = screen.cards()[index];
            auto absolute = [](const testsupport::SampleScreen::View& v) {
                return Rect(v.left.value(), v.top.value(), v.width.value(), v.height.value());
            };
            EXPECT_EQ(card.card->frame(), absolute(expected.card)) << index;
            // The subtitle frame is relative to its card, so adding the card's origin gives the
            // absolute rect that the reference variables hold.
            const Rect origin = card.card->frame();
            const Rect subtitle = card.subtitle->frame();
            EXPECT_EQ(Rect(origin.x() + subtitle.x(), origin.y() + subtitle.y(),
                           subtitle.size.width, subtitle.size.height),
                      absolute(expected.subtitle))
                << index;
        }
    }
}

}  // namespace
