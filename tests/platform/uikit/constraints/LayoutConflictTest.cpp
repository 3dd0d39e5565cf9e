/*
 * Checks the console report written when required constraints can't all be satisfied. The fixture
 * places a view under a 300 by 200 root with required leading, top and 10-point height
 * constraints, leaving width free for each test to contest. reports() parses captured lines into
 * one Report per conflict header: the lines between a "(" line and a ")" line are the involved
 * constraints, and the line after the recovery message names the broken one. mentions() looks for
 * a constraint's description among those lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/objects/Console.h"
#include "uikit/RegisterClasses.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/views/View.h"

namespace {

using coregraphics::Rect;
using foundation::Console;
using uikit::LayoutConstraint;
using uikit::View;

class LayoutConflictTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uikit::registerClasses();
        root->addSubview(view);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        LayoutConstraint::activate({view->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                    view->topAnchor().constraintEqualTo(root->topAnchor()),
                                    view->heightAnchor().constraintEqualToConstant(10)});
    }

    // The console report of one conflict: its header, the list of constraints involved, and
    // the constraint broken to recover.
    struct Report {
        std::vector<std::string> involved;
        std::string broken;
    };
    static std::vector<Report> reports(const std::vector<std::string>& lines) {
        std::vector<Report> found;
        for (auto line = lines.begin(); line != lines.end(); ++line) {
            // Only a line equal to the header starts a report; other console output is skipped.
            if (*line != "Unable to simultaneously satisfy constraints.") {
                continue;
            }
            Report report;
            // Searches start at the header, so each report reads the first "(" and ")" that follow
            // its own header.
            auto open = std::find(line, lines.end(), "(");
            auto close = std::find(open, lines.end(), ")");
            for (auto entry = open + 1; entry < close; ++entry) {
                report.involved.push_back(*entry);
            }
            auto recover =
                std::find(close, lines.end(), "Will attempt to recover by breaking constraint");
            // Fails the test when no line follows the recovery message; broken is then left empty.
            EXPECT_LT(recover + 1, lines.end());
            if (recover + 1 < lines.end()) {
                report.broken = recover[1];
            }
            found.push_back(report);
        }
        return found;
    }
    // Substring match: an involved line counts if it contains the constraint's whole description.
    static bool mentions(const Report& report, const LayoutConstraint& constraint) {
        return std::any_of(report.involved.begin(), report.involved.end(),
                           [&](const std::string& line) {
                               return line.find(constraint.description()) != std::string::npos;
                           });
    }

    // Default member initializers run before SetUp, which then attaches view to root.
    std::shared_ptr<View> root = View::create(Rect(0, 0, 300, 200));
    std::shared_ptr<View> view = View::create();
};

TEST_F(LayoutConflictTest, AContradictingConstraintIsReportedAndLeftOut) {
    auto first = view->widthAnchor().constraintEqualToConstant(100);
    auto second = view->widthAnchor().constraintEqualToConstant(200);
    first->setIdentifier("first");
    // Capture starts before activation, so it collects the report produced during the pass.
    Console::Capture capture;
    LayoutConstraint::activate({first, second});
    root->layoutIfNeeded();

    auto found = reports(capture.lines());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(mentions(found[0], *first));
    EXPECT_TRUE(mentions(found[0], *second));
    // The broken one is second, and the view takes first's width of 100.
    EXPECT_EQ(found[0].broken, second->description());
    // The layout goes on without it; the broken constraint stays active.
    EXPECT_EQ(view->frame(), Rect(0, 0, 100, 10));
    EXPECT_TRUE(second->isActive());

    // Nothing is reported again while nothing changes.
    root->layoutIfNeeded();
    // Still one report within the same capture after a second pass.
    EXPECT_EQ(reports(capture.lines()).size(), 1u);
}

TEST_F(LayoutConflictTest, AConflictingConstantBreaksItsConstraintUntilItFitsAgain) {
    auto width = view->widthAnchor().constraintEqualToConstant(100);
    auto limit = view->widthAnchor().constraintLessThanOrEqualToConstant(150);
    LayoutConstraint::activate({width, limit});
    root->layoutIfNeeded();

    Console::Capture capture;
    // 180 violates the required ≤ 150 limit; the report names limit and breaks width, the
    // constraint whose constant changed.
    width->setConstant(180);
    root->layoutIfNeeded();
    auto found = reports(capture.lines());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(mentions(found[0], *limit));
    EXPECT_EQ(found[0].broken, width->description());
    EXPECT_LE(view->frame().size.width, 150) << "the limit holds";

    // At 140 both hold again, the width is applied, and no new report appears.
    width->setConstant(140);
    root->layoutIfNeeded();
    EXPECT_EQ(view->frame().size.width, 140);
    EXPECT_EQ(reports(capture.lines()).size(), 1u);
}

TEST_F(LayoutConflictTest, AutoresizingConstraintsAreNamedInTheReport) {
    // held keeps mask translation, so autoresizing constraints fix its width at 40, which
    // conflicts with wider's 60.
    auto held = View::create(Rect(5, 5, 40, 40));
    root->addSubview(held);
    auto wider = held->widthAnchor().constraintEqualToConstant(60);
    Console::Capture capture;
    wider->setActive(true);
    root->layoutIfNeeded();

    auto found = reports(capture.lines());
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0].involved.size(), 2u);
    // The autoresizing constraint is listed first, described with its class name and the 40-point
    // width.
    EXPECT_NE(found[0].involved[0].find("<NSAutoresizingMaskLayoutConstraint:"), std::string::npos);
    EXPECT_NE(found[0].involved[0].find(LayoutConstraint::itemDescription(*held) + ".width == 40"),
              std::string::npos)
        << found[0].involved[0];
    EXPECT_EQ(found[0].broken, wider->description());
    // Breaking wider leaves the frame where the mask held it.
    EXPECT_EQ(held->frame(), Rect(5, 5, 40, 40));
}

}  // namespace
