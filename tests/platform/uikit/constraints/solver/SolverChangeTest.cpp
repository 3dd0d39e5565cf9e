/*
 * Tests that the incremental solver reaches the same values as a fresh solver after constants
 * change, after constraints are removed and re-added, and while edit variables are suggested. It
 * uses the sample screen and small two-variable systems. Helpers add a list of constraints, read
 * every screen variable in a fixed order, and solve from scratch into the same Variable objects.
 * Refusals are checked too: a constant that breaks a required constraint returns a Conflict and
 * leaves the constant as it was, and numbers that are not finite throw invalid_argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/support/SampleScreen.h"
#include "uikit/constraints/solver/Solver.h"

namespace {

using namespace uikit::layout;
using testsupport::SampleScreen;

constexpr Relation equal = Relation::equal;
constexpr Relation atMost = Relation::lessThanOrEqual;
constexpr Relation atLeast = Relation::greaterThanOrEqual;

// A failing ASSERT here returns from addAll only, not from the calling test.
void addAll(Solver& solver, const std::vector<Constraint>& constraints) {
    for (const Constraint& constraint : constraints) {
        ASSERT_FALSE(solver.addConstraint(constraint)) << constraint.description();
    }
}

// Every variable of the screen, in a fixed order.
std::vector<double> valuesOf(const SampleScreen& screen) {
    std::vector<double> values;
    for (const SampleScreen::View& view : screen.views()) {
        for (const Variable* variable : {&view.left, &view.top, &view.width, &view.height}) {
            values.push_back(variable->value());
        }
    }
    return values;
}

// The new Solver writes into the same Variable objects as the test's own solver, so afterwards the
// screen holds the from-scratch layout.
std::vector<double> solvedFromScratch(const SampleScreen& screen,
                                      const std::vector<Constraint>& constraints) {
    Solver solver;
    addAll(solver, constraints);
    solver.updateVariables();
    return valuesOf(screen);
}

void expectSameValues(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t index = 0; index < actual.size(); ++index) {
        ASSERT_NEAR(actual[index], expected[index], 1e-6) << "variable " << index;
    }
}

TEST(SolverChangeTest, LaysOutTheSampleScreenDeterministically) {
    SampleScreen screen;
    ASSERT_EQ(screen.views().size(), 200u);
    std::vector<double> first = solvedFromScratch(screen, screen.constraints());
    std::vector<double> second = solvedFromScratch(screen, screen.constraints());
    EXPECT_EQ(first, second);
    for (double value : first) {
        ASSERT_TRUE(std::isfinite(value));
    }

    // Cards stack under the header, as tall as their content (80) rather than the 72 they
    // would like at low priority.
    const SampleScreen::Card& card = screen.cards()[2];
    // 47 + 44 + 12 = 103, plus two cards of 80 with a gap of 12 each (184), gives a top of 287 for
    // card 2.
    double top = 47 + 44 + 12 + 2 * (80 + 12);
    EXPECT_NEAR(card.card.top.value(), top, 1e-9);
    EXPECT_NEAR(card.card.height.value(), 80, 1e-9);
    EXPECT_NEAR(card.card.width.value(), 390 - 32, 1e-9);
    EXPECT_NEAR(card.icon.top.value(), top + 16, 1e-9);
    EXPECT_NEAR(card.title.left.value(), 16 + 12 + 48 + 12, 1e-9);
    // 390 - 16 - 12 - 88 = 274.
    EXPECT_NEAR(card.title.width.value(), 390 - 16 - 12 - 88, 1e-9);
    EXPECT_NEAR(card.subtitle.top.value(), top + 36, 1e-9);
    EXPECT_NEAR(card.subtitle.height.value(), 32, 1e-9);
    const SampleScreen::View& lastTab = screen.views()[7];
    // 3 * 390 / 4 = 292.5, and 844 - 34 - 49 = 761.
    EXPECT_NEAR(lastTab.left.value(), 3 * 390 / 4.0, 1e-9);
    EXPECT_NEAR(lastTab.top.value(), 844 - 34 - 49, 1e-9);
}

// Each change of constant, made incrementally, leaves the same layout as solving the changed
// constraints from the start. The changes move rows only (the header), flip which constraint
// binds (a subtitle shorter than the card's compact height), and conflict with nothing.
TEST(SolverChangeTest, ChangingAConstantMatchesSolvingFromScratch) {
    SampleScreen screen;
    Solver solver;
    addAll(solver, screen.constraints());
    struct Change {
        std::string name;
        Constraint constraint;
        double constant;
    };
    // The changes run in order on one solver, so each step starts from the layout left by the one
    // before. Later entries restore the header to 44 and card 5's subtitle to 32.
    const Change changes[] = {
        {"taller header", screen.headerHeight(), 100},
        {"short subtitle", screen.cards()[5].subtitleHeight, 8},
        {"tall subtitle", screen.cards()[5].subtitleHeight, 200},
        {"first subtitle short", screen.cards()[0].subtitleHeight, 0},
        {"raised footer", screen.footerBottom(), -300},
        {"header back", screen.headerHeight(), 44},
        {"subtitle back", screen.cards()[5].subtitleHeight, 32},
        {"last subtitle short", screen.cards().back().subtitleHeight, 10},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ASSERT_FALSE(solver.setConstant(change.constraint, change.constant));
        EXPECT_EQ(change.constraint.constant(), change.constant);
        solver.updateVariables();
        // The incremental values are copied out first, because the fresh solve overwrites the same
        // variables.
        std::vector<double> incremental = valuesOf(screen);
        expectSameValues(incremental, solvedFromScratch(screen, screen.constraints()));
    }
    // Card 0's subtitle was set to 0 and never restored, so its content no longer needs more than
    // the 72 the card prefers.
    EXPECT_NEAR(screen.cards()[0].card.height.value(), 72, 1e-9);
}

TEST(SolverChangeTest, RemovingAndReaddingConstraintsMatchesSolvingFromScratch) {
    SampleScreen screen;
    Solver solver;
    addAll(solver, screen.constraints());
    std::vector<Constraint> constraints = screen.constraints();

    // Every third constraint out and back in, in reverse order.
    std::vector<Constraint> taken;
    // Removes constraints 0, 3, 6 and so on, then adds them back with the last one removed going
    // in first.
    for (std::size_t index = 0; index < constraints.size(); index += 3) {
        ASSERT_TRUE(solver.removeConstraint(constraints[index]));
        taken.push_back(constraints[index]);
    }
    for (auto constraint = taken.rbegin(); constraint != taken.rend(); ++constraint) {
        ASSERT_FALSE(solver.addConstraint(*constraint));
    }
    solver.updateVariables();
    expectSameValues(valuesOf(screen), solvedFromScratch(screen, constraints));

    // One card's link to the card above replaced by a wider gap.
    const SampleScreen::Card& card = screen.cards()[20];
    const SampleScreen::Card& above = screen.cards()[19];
    // Finds the link by its normalised description, in the form card top - above top - above
    // height == 12.
    auto link = std::find_if(constraints.begin(), constraints.end(), [&](const Constraint& c) {
        return c.description() == card.card.top.name() + " - " + above.card.top.name() + " - " +
                                      above.card.height.name() + " == 12";
    });
    ASSERT_NE(link, constraints.end());
    ASSERT_TRUE(solver.removeConstraint(*link));
    *link = Constraint(card.card.top, equal, above.card.bottom() + 40);
    ASSERT_FALSE(solver.addConstraint(*link));
    solver.updateVariables();
    std::vector<double> incremental = valuesOf(screen);
    expectSameValues(incremental, solvedFromScratch(screen, constraints));
    // The card above keeps its height of 80, so the new gap of 40 makes the tops 120 apart.
    EXPECT_NEAR(card.card.top.value() - above.card.top.value(), 80 + 40, 1e-9);
}

TEST(SolverChangeTest, RefusesAConstantThatBreaksARequiredConstraint) {
    Variable x("x");
    Variable y("y");
    Solver solver;
    Constraint floor(x, atLeast, 0);
    Constraint ceiling(x, atMost, 10);
    Constraint first(y, equal, x + 1);
    Constraint second(y, equal, x + 1);
    for (const Constraint& constraint :
         {floor, ceiling, Constraint(x, equal, 100, Strength::defaultLow), first, second}) {
        ASSERT_FALSE(solver.addConstraint(constraint));
    }
    struct Refused {
        std::string name;
        Constraint constraint;
        double constant;
        std::vector<Constraint> conflicting;
    };
    // Each refused constant would leave no x between floor and ceiling, or make the two copies of
    // y == x + 1 disagree. The conflict names the other member of the pair.
    const Refused refusals[] = {
        {"ceiling below floor", ceiling, -5, {floor}},
        {"floor above ceiling", floor, 11, {ceiling}},
        {"one of a redundant pair", second, 2, {first}},
        {"the other of the pair", first, 0, {second}},
    };
    for (const Refused& refused : refusals) {
        SCOPED_TRACE(refused.name);
        double before = refused.constraint.constant();
        std::optional<Conflict> conflict = solver.setConstant(refused.constraint, refused.constant);
        ASSERT_TRUE(conflict);
        EXPECT_EQ(conflict->constraint(), refused.constraint);
        EXPECT_EQ(conflict->conflictingConstraints(), refused.conflicting);
        EXPECT_EQ(refused.constraint.constant(), before);
        solver.updateVariables();
        // After a refusal the old layout stands: the weak x == 100 pulls x up to the ceiling of
        // 10.
        EXPECT_NEAR(x.value(), 10, 1e-9);
        EXPECT_NEAR(y.value(), 11, 1e-9);
    }

    ASSERT_FALSE(solver.setConstant(ceiling, 20));
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 20, 1e-9);
    // A floor of 30 above the ceiling of 20 is refused. Raising the ceiling to 40 first lets the
    // same floor in, and x reaches the new cap.
    ASSERT_TRUE(solver.setConstant(floor, 30));
    ASSERT_FALSE(solver.setConstant(ceiling, 40));
    ASSERT_FALSE(solver.setConstant(floor, 30));
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 40, 1e-9);
    EXPECT_NEAR(y.value(), 41, 1e-9);
}

TEST(SolverChangeTest, SettingTheConstantOfAConstraintNotInTheSolverKeepsItForLater) {
    Variable x("x");
    Solver solver;
    Constraint constraint(x, equal, 1);
    // A constraint that is not in the solver simply takes the new constant, and adding it later
    // lays out with 7.
    ASSERT_FALSE(solver.setConstant(constraint, 7));
    EXPECT_EQ(constraint.constant(), 7);
    ASSERT_FALSE(solver.addConstraint(constraint));
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 7, 1e-9);
}

TEST(SolverChangeTest, EditVariablesFollowSuggestedValuesWithinRequiredConstraints) {
    Variable x("x");
    Variable y("y");
    Solver solver;
    ASSERT_FALSE(solver.addConstraint(Constraint(y, equal, x + 10)));
    ASSERT_FALSE(solver.addConstraint(Constraint(x, atMost, 100)));
    ASSERT_FALSE(solver.addConstraint(Constraint(x, equal, 0, Strength::defaultLow)));

    // Suggesting a value for a variable that is not being edited returns false. An edit at
    // required strength is also refused, and adding the same edit variable twice returns false the
    // second time.
    EXPECT_FALSE(solver.suggestValue(x, 5));
    EXPECT_FALSE(solver.addEditVariable(x, Strength::required));
    ASSERT_TRUE(solver.addEditVariable(x, Strength::defaultHigh));
    EXPECT_FALSE(solver.addEditVariable(x, Strength::defaultHigh));
    EXPECT_TRUE(solver.hasEditVariable(x));

    struct Suggestion {
        double value;
        double x;
    };
    // Each pair is a suggestion and the x that results. 150 is capped at 100 by the required x <=
    // 100, and the weak x == 0 never beats the edit at 750.
    const Suggestion suggestions[] = {{42, 42}, {150, 100}, {-3, -3}, {100, 100}, {99.5, 99.5}};
    for (const Suggestion& suggestion : suggestions) {
        SCOPED_TRACE(suggestion.value);
        ASSERT_TRUE(solver.suggestValue(x, suggestion.value));
        solver.updateVariables();
        EXPECT_NEAR(x.value(), suggestion.x, 1e-9);
        EXPECT_NEAR(y.value(), suggestion.x + 10, 1e-9);
    }

    // A weaker constraint added meanwhile does not move the edit; a stronger one does.
    ASSERT_FALSE(solver.addConstraint(Constraint(x, equal, 1, Strength(700))));
    Constraint stronger(x, equal, 2, Strength(800));
    ASSERT_FALSE(solver.addConstraint(stronger));
    solver.updateVariables();
    EXPECT_NEAR(x.value(), 2, 1e-9);
    ASSERT_TRUE(solver.removeConstraint(stronger));

    EXPECT_TRUE(solver.removeEditVariable(x));
    EXPECT_FALSE(solver.removeEditVariable(x));
    EXPECT_FALSE(solver.hasEditVariable(x));
    solver.updateVariables();
    // With both the edit and the 800 constraint gone, the 700 constraint x == 1 beats the 250
    // constraint x == 0.
    EXPECT_NEAR(x.value(), 1, 1e-9);
}

TEST(SolverChangeTest, EditingTheSampleScreenMatchesSolvingFromScratch) {
    SampleScreen screen;
    Solver solver;
    addAll(solver, screen.constraints());
    // Dragging the header's height.
    const Variable& height = screen.views()[1].height;
    solver.updateVariables();
    // An edit at 999 stays below required, so it cannot override a required constraint.
    ASSERT_TRUE(solver.addEditVariable(height, Strength(999)));
    for (double value : {60.0, 10.0, 300.0}) {
        ASSERT_TRUE(solver.suggestValue(height, value));
        solver.updateVariables();
        std::vector<double> incremental = valuesOf(screen);
        // The header's required height wins over the edit.
        EXPECT_NEAR(height.value(), 44, 1e-9);
        expectSameValues(incremental, solvedFromScratch(screen, screen.constraints()));
    }
    // Removing the header height constraint frees the edit: the height becomes 60, and card 0
    // moves to 47 + 60 + 12 = 119.
    ASSERT_TRUE(solver.removeConstraint(screen.headerHeight()));
    ASSERT_TRUE(solver.suggestValue(height, 60));
    solver.updateVariables();
    EXPECT_NEAR(height.value(), 60, 1e-9);
    EXPECT_NEAR(screen.cards()[0].card.top.value(), 47 + 60 + 12, 1e-9);
}

TEST(SolverChangeTest, RefusesNumbersThatAreNotFinite) {
    Variable x("x");
    Solver solver;
    Constraint constraint(x, equal, 1);
    ASSERT_FALSE(solver.addConstraint(constraint));
    ASSERT_TRUE(solver.addEditVariable(x, Strength::defaultHigh));
    double nan = std::numeric_limits<double>::quiet_NaN();
    // The cast discards setConstant's result, since only the throw matters here.
    EXPECT_THROW(static_cast<void>(solver.setConstant(constraint, nan)), std::invalid_argument);
    EXPECT_THROW(solver.suggestValue(x, std::numeric_limits<double>::infinity()),
                 std::invalid_argument);
    solver.updateVariables();
    // Neither failed call changed anything, so x keeps the 1 from its constraint.
    EXPECT_EQ(x.value(), 1);
}

}  // namespace
