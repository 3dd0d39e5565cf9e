/*
 * Pixel and hit tests for the alert controller's two styles: each test builds an alert, presents
 * it or lays it out, and checks where its card lands and what a snapshot shows there. makeAlert
 * gives every test the same two actions, one cancel and one default, with no handlers. The window
 * tests set up a root controller with a white view, make the window key and visible, then present
 * without animation, so the snapshot and the rects read right after already show the final layout.
 * The last test drives a pointer through the window and records which action handler ran.
 */
#include <gtest/gtest.h>

#include "platform/support/PixelProbes.h"
#include "uikit/application/StatusBar.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/AlertView.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/DatePicker.h"
#include "uikit/input/PointerInput.h"

namespace {

using coregraphics::Rect;
using uikit::AlertAction;
using uikit::AlertController;

// Builds an alert of the given style with a title, a message and two actions, a cancel and a
// default one; the null handlers mean a choice here only dismisses.
std::shared_ptr<AlertController> makeAlert(AlertController::Style style) {
    auto alert = AlertController::create("Success", "User Successfully login", style);
    alert->addAction(AlertAction::create("cancell", AlertAction::Style::cancel, nullptr));
    alert->addAction(AlertAction::create("OK", AlertAction::Style::defaultStyle, nullptr));
    return alert;
}

TEST(AlertDrawingTest, AnAlertIsACardOverTheDimmedScreen) {
    auto window = uikit::Window::create();
    auto screen = uikit::ViewController::create();
    screen->view()->setBackgroundColor(uikit::Color::white());
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    auto alert = makeAlert(AlertController::Style::alert);
    screen->present(alert, false, nullptr);

    const auto picture = uikit::snapshotView(*window);
    auto* view = dynamic_cast<uikit::AlertView*>(alert->view().get());
    ASSERT_NE(view, nullptr);
    // The card is read from the alert's own view, so the cast must succeed before any rect is
    // checked.
    const Rect card = view->cardRect();
    // 195 and 422 are half of 390 and 844, so the card is expected centred in both directions to
    // within half a point.
    EXPECT_NEAR(card.midX(), 195, 0.5);
    EXPECT_NEAR(card.midY(), 422, 0.5);
    // The screen around the card is dimmed; the card is light, and its text lies inside it.
    const auto dimmed = picture.colorAtPoint({20, 400});
    // The white screen at (20, 400), outside the card, must read between 0.5 and 0.7 red: darker
    // than white but not black.
    EXPECT_LT(dimmed.red, 0.7);
    EXPECT_GT(dimmed.red, 0.5);
    EXPECT_GT(picture.colorAtPoint({card.minX() + 4, card.midY()}).red, 0.95);
    // Ink is measured against the card's own colour, sampled 4 points in from its left edge, so
    // only the title, message and action text count.
    const auto ink = testsupport::inkBounds(picture, card.insetBy(2, 2),
                                            picture.colorAtPoint({card.minX() + 4, card.midY()}));
    ASSERT_TRUE(ink.has_value());
    EXPECT_GT(ink->height(), card.height() / 2) << "title, message and actions";

    // Two actions sit side by side: both titles on one row at the bottom.
    const Rect row(card.minX(), card.maxY() - 44, card.width(), 44);
    // Each half of the bottom 44-point row, minus a small margin and the middle, must hold some
    // ink against the 0.97 grey, so both action titles share the one row.
    const auto left =
        testsupport::inkBounds(picture, Rect(row.x(), row.y() + 2, row.width() / 2 - 2, 40),
                               coregraphics::Color{0.97, 0.97, 0.97, 1});
    const auto right =
        testsupport::inkBounds(picture, Rect(row.midX() + 2, row.y() + 2, row.width() / 2 - 4, 40),
                               coregraphics::Color{0.97, 0.97, 0.97, 1});
    EXPECT_TRUE(left.has_value());
    EXPECT_TRUE(right.has_value());
}

TEST(AlertDrawingTest, AnActionSheetSitsAtTheBottomWithItsCancelApart) {
    // No window or presentation here: the action sheet's view is read and drawn on its own.
    auto sheet = makeAlert(AlertController::Style::actionSheet);
    auto* view = dynamic_cast<uikit::AlertView*>(sheet->view().get());
    ASSERT_NE(view, nullptr);
    const Rect card = view->cardRect();
    // The card starts below y 500, and the card plus an 8-point gap plus a 44-point cancel row
    // still ends above 844.
    EXPECT_GT(card.minY(), 500);
    EXPECT_LT(card.maxY() + 8 + 44, 844);
    const auto picture = uikit::snapshotView(*view);
    // The gap between the card and the cancel row shows the dimmed screen.
    EXPECT_LT(picture.colorAtPoint({195, card.maxY() + 4}).alpha, 0.5);
    EXPECT_EQ(picture.colorAtPoint({195, card.maxY() + 8 + 2}), (coregraphics::Color{1, 1, 1, 1}));
}

TEST(AlertDrawingTest, AViewPinnedToTheSheetsTopLiesInTheCardAboveItsTitle) {
    auto window = uikit::Window::create();
    auto screen = uikit::ViewController::create();
    screen->view()->setBackgroundColor(uikit::Color::white());
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    auto sheet = makeAlert(AlertController::Style::actionSheet);
    auto& sheetView = *sheet->view();
    auto picker = uikit::DatePicker::create();
    // Without this the picker's autoresizing mask would add its own constraints alongside the
    // three anchors below.
    picker->setTranslatesAutoresizingMaskIntoConstraints(false);
    sheetView.addSubview(picker);
    // Only top, leading and trailing are pinned, so the picker's height comes from the picker
    // itself.
    uikit::LayoutConstraint::activate({
        picker->topAnchor().constraintEqualTo(sheetView.topAnchor(), 5),
        picker->leadingAnchor().constraintEqualTo(sheetView.leadingAnchor(), 8),
        picker->trailingAnchor().constraintEqualTo(sheetView.trailingAnchor(), -8),
    });
    screen->present(sheet, false, nullptr);
    // Forces the layout of the presented sheet so the frames read below are final.
    window->layoutIfNeeded();

    auto* view = dynamic_cast<uikit::AlertView*>(&sheetView);
    ASSERT_NE(view, nullptr);
    const Rect card = view->cardRect();
    // Leading 8 and trailing -8 leave the picker 16 points narrower than the sheet view: 374 plus
    // 16 is 390.
    EXPECT_EQ(picker->frame(), Rect(8, 5, 374, 216)) << "laid out as pinned";
    EXPECT_EQ(card.minY(), 0) << "the view's top is the card's";
    EXPECT_GE(card.height(), 5 + 216 + 44) << "room for the picker, the title and a row";
    // On screen the picker's band lies inside the card, above the title; the screen beneath
    // is dimmed above the card and the status bar over it keeps the screen's style.
    const auto toScreen = [](const uikit::View& v, const Rect& r) {
        const auto origin = v.convertPointToView(r.origin, nullptr);
        return Rect(origin, r.size);
    };
    const Rect onScreen = toScreen(*picker, picker->bounds());
    const Rect cardOnScreen = toScreen(*view, card);
    EXPECT_GT(onScreen.minY(), 400);
    EXPECT_GE(onScreen.minY(), cardOnScreen.minY());
    // The picker must end at least one 44-point row above the card's bottom, leaving room for the
    // title and the actions.
    EXPECT_LE(onScreen.maxY(), cardOnScreen.maxY() - 44);
    const auto picture = uikit::snapshotView(*window);
    const auto wheels =
        testsupport::inkBounds(picture, onScreen.insetBy(20, 0), {0.97, 0.97, 0.97, 1});
    ASSERT_TRUE(wheels.has_value());
    EXPECT_GT(wheels->height(), 150);
    // Twenty points above the card the white screen shows through the dimming, so its red drops
    // below 0.7.
    EXPECT_LT(picture.colorAtPoint({195, cardOnScreen.minY() - 20}).red, 0.7);
    // Presenting the sheet must not take over the status bar style: the presenting screen still
    // controls it.
    EXPECT_EQ(uikit::StatusBar::controllerForStyle(*window), screen);
}

TEST(AlertDrawingTest, AFingerLiftedOnTheRowItPressedChoosesThatAction) {
    for (auto style : {AlertController::Style::alert, AlertController::Style::actionSheet}) {
        auto window = uikit::Window::create();
        auto screen = uikit::ViewController::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        std::vector<std::string> chosen;
        // No message, so the alert holds only the title and the two actions.
        auto alert = AlertController::create("Title", std::nullopt, style);
        for (const char* title : {"cancell", "OK"}) {
            // "OK" becomes the default action and "cancell" the cancel one; each handler appends
            // its action's title to chosen, which lives through the whole loop iteration.
            alert->addAction(AlertAction::create(
                title,
                std::string(title) == "OK" ? AlertAction::Style::defaultStyle
                                           : AlertAction::Style::cancel,
                [&chosen](AlertAction& action) { chosen.push_back(action.title()); }));
        }
        screen->present(alert, false, nullptr);
        window->layoutIfNeeded();
        auto* view = dynamic_cast<uikit::AlertView*>(alert->view().get());
        ASSERT_NE(view, nullptr);
        // Scans a grid of points, y in 4-point steps and x in 20-point steps from 20 to 380, and
        // returns the first one that hits the titled action, moved 10 right and 20 down into the
        // row. If nothing hits it returns (-1, -1), which the ASSERT_GE checks below catch.
        auto centreOf = [&](const std::string& title) {
            for (double y = 0; y < 844; y += 4) {
                for (double x = 20; x < 380; x += 20) {
                    auto action = view->actionAt({x, y});
                    if (action && action->title() == title) {
                        return coregraphics::Point{x + 10, y + 20};
                    }
                }
            }
            return coregraphics::Point{-1, -1};
        };
        const auto ok = centreOf("OK");
        const auto cancel = centreOf("cancell");
        ASSERT_GE(ok.y, 0);
        ASSERT_GE(cancel.y, 0);
        uikit::PointerInput pointer(window);

        // Sliding off the row chooses nothing, and the alert stays.
        pointer.buttonDown(ok, 0);
        // Moving 300 points up takes the finger off the row, so lifting there must choose nothing
        // and leave the alert presented.
        pointer.moved({ok.x, ok.y - 300}, 0.1);
        pointer.buttonUp({ok.x, ok.y - 300}, 0.2);
        EXPECT_TRUE(chosen.empty());
        EXPECT_EQ(screen->presentedViewController(), alert);

        // The alert taps its OK row and the sheet its cancel row; either choice runs exactly one
        // handler and dismisses the controller.
        pointer.buttonDown(style == AlertController::Style::alert ? ok : cancel, 1);
        pointer.buttonUp(style == AlertController::Style::alert ? ok : cancel, 1.1);
        EXPECT_EQ(chosen, std::vector<std::string>{
                              style == AlertController::Style::alert ? "OK" : "cancell"});
        EXPECT_EQ(screen->presentedViewController(), nullptr);
    }
}

}  // namespace
