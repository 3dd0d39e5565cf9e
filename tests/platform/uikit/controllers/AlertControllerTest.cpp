/*
 * Tests AlertController as presented from a plain view controller. The tests cover choosing
 * actions by title or by object, refusing actions that are disabled, missing or never added, and
 * an action sheet whose view lays out a date picker with constraints. Each test gets a fresh
 * presenting screen and registered uikit classes. Presentation is observed through
 * screen->presentedViewController(), which successful choices clear.
 */
#include <gtest/gtest.h>

#include "uikit/RegisterClasses.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controls/DatePicker.h"

namespace {

using uikit::AlertAction;
using uikit::AlertController;

class AlertControllerTest : public ::testing::Test {
  protected:
    // registerClasses runs before each test body, while screen is created earlier, when the
    // fixture is constructed.
    void SetUp() override { uikit::registerClasses(); }
    std::shared_ptr<uikit::ViewController> screen = uikit::ViewController::create();
};

TEST_F(AlertControllerTest, ChoosingAnActionDismissesTheAlertThenRunsItsHandler) {
    auto alert = AlertController::create("Success", "User Successfully login",
                                         AlertController::Style::alert);
    // This starts true, so the check below also fails if the handler never runs.
    bool presentedDuringHandler = true;
    alert->addAction(AlertAction::create("cancell", AlertAction::Style::defaultStyle));
    alert->addAction(AlertAction::create("OK", AlertAction::Style::defaultStyle, [&](AlertAction&) {
        presentedDuringHandler = screen->presentedViewController() != nullptr;
    }));
    screen->present(alert, true, nullptr);
    auto shown = std::dynamic_pointer_cast<AlertController>(screen->presentedViewController());
    ASSERT_EQ(shown, alert);
    EXPECT_EQ(*shown->alertTitle(), "Success");
    EXPECT_EQ(*shown->message(), "User Successfully login");
    ASSERT_EQ(shown->actions().size(), 2u);
    EXPECT_EQ(shown->actions()[0]->title(), "cancell");

    EXPECT_TRUE(shown->chooseAction("OK"));
    // false here shows the alert had already been dismissed by the time its handler ran.
    EXPECT_FALSE(presentedDuringHandler);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(AlertControllerTest, AnActionWithoutHandlerOnlyClosesTheAlert) {
    auto alert =
        AlertController::create("Error", "Invalid credentials", AlertController::Style::alert);
    alert->addAction(AlertAction::create("OK", AlertAction::Style::defaultStyle));
    screen->present(alert, true, nullptr);
    EXPECT_TRUE(alert->chooseAction("OK"));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(AlertControllerTest, ActionsThatCannotBeChosenAreRefused) {
    auto sheet =
        AlertController::create(std::nullopt, std::nullopt, AlertController::Style::actionSheet);
    auto disabled = AlertAction::create("Done", AlertAction::Style::defaultStyle, [](AlertAction&) {
        ADD_FAILURE() << "a disabled action ran";
    });
    disabled->setEnabled(false);
    sheet->addAction(disabled);
    sheet->addAction(AlertAction::create("Cancel", AlertAction::Style::cancel));
    screen->present(sheet, true, nullptr);

    // Choosing a disabled action returns false and must not run its handler, or the ADD_FAILURE
    // inside it fires.
    EXPECT_FALSE(sheet->chooseAction(disabled));
    EXPECT_FALSE(sheet->chooseAction("Missing"));
    // This action has the same title and style as the added Cancel but is a different object, so
    // choosing it is refused, and the sheet stays presented.
    EXPECT_FALSE(sheet->chooseAction(AlertAction::create("Cancel", AlertAction::Style::cancel)));
    EXPECT_EQ(screen->presentedViewController(), sheet);
    EXPECT_EQ(sheet->actionTitled("Cancel")->style(), AlertAction::Style::cancel);
}

TEST_F(AlertControllerTest, AnActionSheetsViewHoldsAPickerPlacedByConstraints) {
    auto sheet = AlertController::create("Select Start Date", std::nullopt,
                                         AlertController::Style::actionSheet);
    auto picker = uikit::DatePicker::create();
    const auto& sheetView = sheet->view();
    sheetView->addSubview(picker);
    picker->setTranslatesAutoresizingMaskIntoConstraints(false);
    uikit::LayoutConstraint::activate({
        picker->topAnchor().constraintEqualTo(sheetView->topAnchor(), 5),
        picker->leadingAnchor().constraintEqualTo(sheetView->leadingAnchor(), 8),
        picker->trailingAnchor().constraintEqualTo(sheetView->trailingAnchor(), -8),
    });
    sheet->addAction(AlertAction::create("Cancel", AlertAction::Style::cancel));
    screen->present(sheet, true, nullptr);

    sheetView->layoutIfNeeded();
    const double width = sheetView->bounds().width();
    ASSERT_GT(width, 16);
    // The constraints place the picker 8 in from each side and 5 from the top. No constraint sets
    // a height, so the 216 is the picker's own.
    EXPECT_EQ(picker->frame(), coregraphics::Rect(8, 5, width - 16, 216));
    EXPECT_EQ(sheetView->constraints().size(), 3u);

    // The weak pointer outlives the test's own reference, so it expires only if choosing Cancel
    // and dropping the sheet release every remaining owner of the picker.
    std::weak_ptr<uikit::DatePicker> gone = picker;
    picker.reset();
    sheet->chooseAction("Cancel");
    sheet.reset();
    EXPECT_TRUE(gone.expired()) << "the picker goes with the sheet";
}

}  // namespace
