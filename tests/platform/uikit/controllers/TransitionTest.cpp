/*
 * Tests modal presentation and navigation transitions. It checks where sheet, full-screen and
 * alert presentations put the presented view, and how a page sheet is drawn over its set-back,
 * darkened presenter. It also checks which layer animations presenting, dismissing, pushing and
 * popping add, and how a drag on a sheet dismisses it or snaps it back. The Shown fixture renders
 * its window once, so presentations in it animate. Tests then read animations off layers, evaluate
 * presentationValues at chosen times, or draw frames with settle until the animations are over.
 * Model frames and view trees change at once; only the drawn values move over time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "quartzcore/Layer.h"
#include "quartzcore/MediaTime.h"
#include "render/LayerRenderer.h"
#include "render/PresentationValues.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controllers/SheetPresentation.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/Control.h"
#include "uikit/input/PointerInput.h"
#include "uikit/views/Color.h"

namespace {

using coregraphics::Point;
using coregraphics::Rect;
using render::LayerRenderer;
using render::presentationValues;
using uikit::AlertController;
using uikit::Color;
using uikit::ModalPresentationStyle;
using uikit::NavigationController;
using uikit::PointerInput;
using uikit::SheetPresentation;
using uikit::View;
using uikit::ViewController;
using uikit::Window;

// screen is the 390 by 844 window. card is the sheet's frame: it starts 57 points down, and its
// height of 787 ends it at 844, the bottom of the window.
const Rect screen(0, 0, 390, 844);
const Rect card(0, 57, 390, 787);

// A controller whose whole view is one colour, so pixels tell the presenter and the presented
// screen apart.
std::shared_ptr<ViewController> coloured(const Color& colour) {
    auto controller = ViewController::create();
    controller->view()->setBackgroundColor(colour);
    return controller;
}

// A window showing a white screen, drawn once by a renderer as a window on screen is, so
// transitions animate in it.
struct Shown {
    // Members are initialised in declaration order, so the window and base exist before the
    // constructor body runs. The renderer matches the screen's size at scale 1.
    std::shared_ptr<Window> window = Window::create(screen);
    std::shared_ptr<ViewController> base = coloured(Color::white());
    LayerRenderer renderer{screen.size, 1};

    Shown() {
        window->setRootViewController(base);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        // Draws a first frame at time 0.
        renderer.renderFrame(*window->layer(), 0);
    }
    // Presents with animation from base in the given style. The default blue keeps the sheet
    // distinct from the white presenter.
    std::shared_ptr<ViewController> present(ModalPresentationStyle style,
                                            const Color& colour = Color::blue()) {
        auto sheet = coloured(colour);
        sheet->setModalPresentationStyle(style);
        base->present(sheet, true, nullptr);
        return sheet;
    }
    // A missing animation fails the test through EXPECT_NE. A shared empty animation is still
    // returned, so callers can read its fields without dereferencing null.
    const quartzcore::LayerAnimation& animationOf(const View& view, const std::string& key) {
        const quartzcore::LayerAnimation* animation = view.layer()->animationForKey(key);
        EXPECT_NE(animation, nullptr) << key;
        static const quartzcore::LayerAnimation none;
        return animation ? *animation : none;
    }
    // Draws frames until every animation is over; returns the time of the last.
    double settle(double from) {
        // Steps at 1/60 s. The do-while draws at least one frame, then stops at the first frame at
        // which the window's layer reports no running animation. For example, a half-second
        // animation started at 0 takes about 30 frames.
        double t = from;
        do {
            t += 1.0 / 60;
            renderer.renderFrame(*window->layer(), t);
        } while (window->layer()->hasRunningAnimations(t));
        return t;
    }
};

TEST(SheetPresentationTest, StylesPlaceTheViewAsACardOrOverTheWholeWindow) {
    struct Case {
        ModalPresentationStyle style;
        bool sheet;
    };
    // The three sheet styles, automatic included, put the view on the card. Sheets leave three
    // window subviews: base, backdrop and sheet. The full-screen styles fill the window and leave
    // two: base and the presented view.
    for (const Case& c : {Case{ModalPresentationStyle::automatic, true},
                          Case{ModalPresentationStyle::pageSheet, true},
                          Case{ModalPresentationStyle::formSheet, true},
                          Case{ModalPresentationStyle::fullScreen, false},
                          Case{ModalPresentationStyle::overFullScreen, false}}) {
        SCOPED_TRACE(static_cast<int>(c.style));
        Shown shown;
        auto presented = shown.present(c.style);
        EXPECT_EQ(presented->view()->frame(), c.sheet ? card : screen);
        const auto& views = shown.window->subviews();
        ASSERT_EQ(views.size(), c.sheet ? 3u : 2u) << "a sheet has a backdrop below it";
        EXPECT_EQ(views.back(), presented->view());
        // An unanimated dismiss leaves only the base view in the window.
        presented->dismiss(false, nullptr);
        EXPECT_EQ(shown.window->subviews(), std::vector<std::shared_ptr<View>>{shown.base->view()});
    }
    Shown shown;
    auto alert = AlertController::create("Title", "Message", AlertController::Style::alert);
    shown.base->present(alert, true, nullptr);
    // The alert is presented with animation but still fills the screen.
    EXPECT_EQ(alert->view()->frame(), screen) << "an alert is no sheet";
}

TEST(SheetPresentationTest, TheCardHasRoundedTopCornersOverTheDarkenedPresenterSetBack) {
    Shown shown;
    auto presented = shown.present(ModalPresentationStyle::pageSheet);
    EXPECT_EQ(shown.base->view()->frame(), screen) << "the presenter's model stays in place";
    const auto picture = LayerRenderer::snapshot(*shown.window->layer(), 1);
    // Seen through the backdrop, white keeps 1 minus the backdrop's alpha in each channel.
    const double dimmed = 1 - SheetPresentation::backdropAlpha;
    const auto at = [&](double x, double y) { return picture.colorAtPoint({x, y}); };
    // The white presenter, drawn at 0.92 of its size about its centre: from (15.6, 33.8) to
    // (374.4, 810.2), its corners rounded; all of it behind the darkening backdrop.
    EXPECT_NEAR(at(195, 45).red, dimmed, 0.02) << "the presenter shows above the card, darkened";
    EXPECT_NEAR(at(195, 45).blue, dimmed, 0.02);
    // y 20 is above the set-back top at 33.8, and x 8 is left of its edge at 15.6, so both see
    // black. (20, 50) lies inside the presenter. (16.5, 35) lies inside its corner square but
    // outside the rounding.
    EXPECT_LT(at(195, 20).red, 0.05) << "above the presenter set back: dark";
    EXPECT_LT(at(8, 50).red, 0.05) << "beside it";
    EXPECT_NEAR(at(20, 50).red, dimmed, 0.02);
    EXPECT_LT(at(16.5, 35).red, 0.05) << "its corners are round";

    const auto inside = at(195, 400);
    EXPECT_NEAR(inside.blue, 1, 0.02);
    EXPECT_NEAR(inside.red, 0, 0.02);
    // (0.5, 57.5) is the card's top-left pixel and falls in the cut-away rounding. (0.5, 843.5),
    // its bottom-left pixel, stays blue.
    EXPECT_LT(at(0.5, 57.5).blue, 0.5) << "the card's top corners are cut round";
    EXPECT_NEAR(at(0.5, 843.5).blue, 1, 0.02) << "its bottom corners are square";

    presented->dismiss(false, nullptr);
    // After an unanimated dismiss, the corner radius, masking and scale of both views are reset,
    // and the white presenter fills the top of the window again.
    EXPECT_EQ(presented->view()->layer()->cornerRadius(), 0) << "the sheet's own corners again";
    EXPECT_FALSE(presented->view()->layer()->masksToBounds());
    EXPECT_EQ(shown.base->view()->layer()->transformScale(), 1);
    EXPECT_EQ(shown.base->view()->layer()->cornerRadius(), 0);
    EXPECT_FALSE(shown.base->view()->layer()->masksToBounds());
    const auto after = LayerRenderer::snapshot(*shown.window->layer(), 1);
    EXPECT_EQ(after.colorAtPoint({195, 20}), (coregraphics::Color{1, 1, 1, 1}));
}

TEST(TransitionTest, APresentationSlidesUpWhileTheModelIsInPlaceAtOnce) {
    Shown shown;
    auto presented = shown.present(ModalPresentationStyle::fullScreen);
    EXPECT_EQ(presented->view()->frame(), screen) << "the model is in place at once";
    const auto& slide = shown.animationOf(*presented->view(), "position");
    const auto* layer = presented->view()->layer().get();
    // The drawn frame starts just below the window, at y 844, and ends at 0. At half the duration
    // it is at 422, half of 844, which a curve symmetric about its midpoint gives.
    EXPECT_EQ(presentationValues(*layer, slide.beginTime).frame, Rect(0, 844, 390, 844));
    const Rect middle = presentationValues(*layer, slide.beginTime + slide.duration / 2).frame;
    EXPECT_NEAR(middle.y(), 422, 1e-6) << "half way at half the time (the curve is symmetric)";
    EXPECT_EQ(presentationValues(*layer, slide.beginTime + slide.duration).frame, screen);

    Shown another;
    auto alert = AlertController::create("Title", "Message", AlertController::Style::alert);
    another.base->present(alert, true, nullptr);
    // An alert instead fades in from opacity 0 and shrinks from scale 1.2 to 1, and it has no
    // position animation.
    const auto& fade = another.animationOf(*alert->view(), "opacity");
    const auto* alertLayer = alert->view()->layer().get();
    EXPECT_EQ(presentationValues(*alertLayer, fade.beginTime).opacity, 0);
    const auto& shrink = another.animationOf(*alert->view(), "transform.scale");
    EXPECT_EQ(presentationValues(*alertLayer, shrink.beginTime).scale, 1.2);
    EXPECT_EQ(presentationValues(*alertLayer, shrink.beginTime + shrink.duration).scale, 1);
    EXPECT_FALSE(alert->view()->layer()->hasAnimationForKey("position")) << "alerts do not slide";
}

TEST(TransitionTest, NothingAnimatesWithoutAnimationOrInAWindowNobodyDraws) {
    // This window is never rendered. An animated present adds no animations, and an animated
    // dismiss leaves nothing holding the view, so it is freed once the sheet is reset.
    auto window = Window::create(screen);
    auto base = coloured(Color::white());
    window->setRootViewController(base);
    window->makeKeyAndVisible();
    auto sheet = coloured(Color::blue());
    base->present(sheet, true, nullptr);
    EXPECT_TRUE(sheet->view()->layer()->animations().empty());
    std::weak_ptr<View> weakView = sheet->view();
    sheet->dismiss(true, nullptr);
    sheet.reset();
    EXPECT_TRUE(weakView.expired()) << "no stand-in keeps the view of an undrawn window";

    Shown shown;
    // In a rendered window, presenting with animated false adds no animations either.
    auto instant = shown.present(ModalPresentationStyle::pageSheet);
    instant->dismiss(false, nullptr);
    auto plain = coloured(Color::red());
    shown.base->present(plain, false, nullptr);
    EXPECT_TRUE(plain->view()->layer()->animations().empty());
}

TEST(TransitionTest, ADismissedSheetIsDrawnSlidingDownThenLetGo) {
    Shown shown;
    auto presented = shown.present(ModalPresentationStyle::pageSheet);
    // Draws until the presentation animation is over, so the dismissal starts from a sheet fully
    // in place.
    const double shownAt = shown.settle(quartzcore::currentMediaTime());
    std::weak_ptr<View> weakView = presented->view();
    std::weak_ptr<ViewController> weakSheet = presented;
    presented->dismiss(true, nullptr);
    presented.reset();
    // The model drops the controller and its subview at once. The view lives on in the drawn
    // layers, still with the card's rounded corners, until its slide ends.
    EXPECT_TRUE(weakSheet.expired()) << "the model lets the controller go at once";
    EXPECT_EQ(shown.window->subviews(), std::vector<std::shared_ptr<View>>{shown.base->view()});
    ASSERT_FALSE(weakView.expired()) << "its view is still drawn leaving";
    EXPECT_EQ(weakView.lock()->layer()->cornerRadius(), SheetPresentation::cornerRadius)
        << "as a card";

    // Takes the later of the last drawn time and the current media time, so the first frame of the
    // slide is not drawn earlier than either.
    const double begin = std::max(shownAt, quartzcore::currentMediaTime());
    shown.renderer.renderFrame(*shown.window->layer(), begin + 0.01);
    EXPECT_NEAR(shown.renderer.bitmap().colorAtPoint({195, 800}).blue, 1, 0.02)
        << "early on the sheet still covers the bottom";
    // Once the slide is drawn to its end, the view is freed and only the base layer remains under
    // the window layer. The point (195, 800) shows undarkened white again.
    shown.settle(begin + 0.01);
    EXPECT_TRUE(weakView.expired()) << "let go once drawn at its end";
    EXPECT_EQ(shown.window->layer()->sublayers().size(), 1u);
    const coregraphics::Color after = shown.renderer.bitmap().colorAtPoint({195, 800});
    EXPECT_NEAR(after.red, 1, 0.02) << "the presenter shows again, not darkened";
    EXPECT_NEAR(after.blue, 1, 0.02);
}

// A control that follows a finger, as a slider does.
class DraggedControl : public uikit::Control {
  public:
    int moves = 0;
    bool continueTracking(const uikit::Touch& touch, const uikit::Event* event) override {
        ++moves;
        return Control::continueTracking(touch, event);
    }
};

TEST(SheetDragTest, ADragDownDismissesPastAThirdOrWhenFlickedAndSnapsBackOtherwise) {
    struct Case {
        const char* name;
        double distance;
        double moveTime;  // when the finger reached the end
        double upTime;
        bool dismissed;
    };
    // 200 points stays short of a third and 300 goes past it, both moved slowly. The first flick
    // moves 60 points in 0.03 s and is released at once. The second makes the same move but is
    // released 0.47 s after its last move. The upward drag moves -100 points.
    for (const Case& c :
         {Case{"a short slow drag", 200, 0.5, 1.0, false},
          Case{"past a third", 300, 0.5, 1.0, true}, Case{"a short flick", 60, 0.03, 0.03, true},
          Case{"a flick that rested", 60, 0.03, 0.5, false},
          Case{"upwards", -100, 0.03, 0.03, false}}) {
        SCOPED_TRACE(c.name);
        Shown shown;
        auto presented = shown.present(ModalPresentationStyle::pageSheet);
        PointerInput pointer(shown.window);
        // The press starts at y 300, inside the card, which begins at 57. The first move goes
        // halfway in half the time, the second to the end.
        pointer.buttonDown({195, 300}, 0);
        pointer.moved({195, 300 + c.distance / 2}, c.moveTime / 2);
        pointer.moved({195, 300 + c.distance}, c.moveTime);
        if (c.distance > 0) {
            // The model follows the finger directly: 200 points down puts the card at 57 + 200 =
            // 257. Meanwhile the backdrop, the second window subview, fades, and the presenter's
            // scale rises above presenterScale.
            EXPECT_EQ(presented->view()->frame().y(), card.y() + c.distance)
                << "the card follows the finger";
            EXPECT_LT(shown.window->subviews()[1]->alpha(), 1) << "the backdrop lightens";
            EXPECT_GT(shown.base->view()->layer()->transformScale(),
                      SheetPresentation::presenterScale)
                << "the presenter comes forward";
        } else {
            EXPECT_EQ(presented->view()->frame(), card) << "it does not rise";
        }
        pointer.buttonUp({195, 300 + c.distance}, c.upTime);
        // Dismissed means base no longer presents anything.
        EXPECT_EQ(shown.base->presentedViewController() == nullptr, c.dismissed);
        if (!c.dismissed) {
            // A card that snaps back is at card again in the model at once, with the backdrop back
            // at alpha 1.
            EXPECT_EQ(presented->view()->frame(), card);
            EXPECT_EQ(shown.window->subviews()[1]->alpha(), 1);
            if (c.distance > 0) {
                const auto& back = shown.animationOf(*presented->view(), "position");
                // The return animation starts where the finger let go: card.midY, which is 57 +
                // 787 / 2 = 450.5, plus the distance dragged.
                EXPECT_NEAR(std::get<Point>(back.fromValue).y, card.midY() + c.distance, 1e-9)
                    << "it is drawn going back from where it was let go";
            }
        }
    }
}

TEST(SheetDragTest, ControlsInASheetKeepTheirDragsAndFullScreenHasNoDrag) {
    Shown shown;
    auto presented = shown.present(ModalPresentationStyle::pageSheet);
    auto slider = View::make<DraggedControl>(Rect(20, 200, 300, 40));
    presented->view()->addSubview(slider);
    PointerInput pointer(shown.window);
    // The card starts at 57, so y 277 is 220 into it, inside the slider's band from 200 to 240 at
    // x 100. The whole 300-point drag goes to the slider, which sees one move, and the sheet
    // neither moves nor dismisses.
    pointer.buttonDown({100, 57 + 220}, 0);
    pointer.moved({120, 57 + 520}, 0.5);
    pointer.buttonUp({120, 57 + 520}, 1);
    EXPECT_EQ(slider->moves, 1);
    EXPECT_EQ(presented->view()->frame(), card);
    EXPECT_EQ(shown.base->presentedViewController(), presented);

    Shown other;
    // A full-screen presentation has no drag: a fast 400-point downward move leaves it in place
    // and still presented.
    auto full = other.present(ModalPresentationStyle::fullScreen);
    PointerInput finger(other.window);
    finger.buttonDown({195, 300}, 0);
    finger.moved({195, 700}, 0.02);
    finger.buttonUp({195, 700}, 0.02);
    EXPECT_EQ(full->view()->frame(), screen);
    EXPECT_EQ(other.base->presentedViewController(), full);
}

TEST(TransitionTest, APushSlidesInFromTheRightAndAPopTakesTheTopAway) {
    auto root = coloured(Color::white());
    auto navigation = NavigationController::create(root);
    // Presents the navigation controller full screen without animation, so only the push animates.
    navigation->setModalPresentationStyle(ModalPresentationStyle::fullScreen);
    Shown shown;
    shown.base->present(navigation, false, nullptr);
    auto detail = coloured(Color::red());
    navigation->pushViewController(detail, true);
    const auto& in = shown.animationOf(*detail->view(), "position");
    // The pushed view's drawn position starts one screen width, 390 points, to the right of its
    // final centre.
    EXPECT_NEAR(std::get<Point>(in.fromValue).x, detail->view()->center().x + screen.width(), 1e-9);
    const auto& layers = navigation->view()->layer()->sublayers();
    // From the bottom, the layers are: a layer wrapping the root's layer, the detail's layer, then
    // the bar's layer.
    ASSERT_EQ(layers.size(), 3u);
    const auto standIn = layers[0];
    EXPECT_EQ(layers[1], detail->view()->layer()) << "the old top goes below the new";
    EXPECT_EQ(layers[2], navigation->navigationBar()->layer()) << "the bar stays on top";
    ASSERT_EQ(standIn->sublayers().size(), 1u);
    EXPECT_EQ(standIn->sublayers()[0], root->view()->layer());
    // One second on, the wrapper is drawn with its x below 0, off to the left.
    EXPECT_LT(presentationValues(*standIn, quartzcore::currentMediaTime() + 1).frame.x(), 0);

    navigation->popViewController(true);
    const auto& back = shown.animationOf(*root->view(), "position");
    // On pop, the root's drawn position starts left of its final centre.
    EXPECT_LT(std::get<Point>(back.fromValue).x, root->view()->center().x);
    // From the bottom: the one shown again, the popped top leaving above it, the bar on top.
    const auto& after = navigation->view()->layer()->sublayers();
    // Gives the index of the first matching layer, or the count of layers when none matches.
    const auto indexOf = [&](auto match) {
        return std::find_if(after.begin(), after.end(), match) - after.begin();
    };
    const auto shownAgain = indexOf([&](const auto& l) { return l == root->view()->layer(); });
    // The leaving layer is the one whose only sublayer is the popped detail's layer.
    const auto leaving = indexOf([&](const auto& l) {
        return l->sublayers().size() == 1 && l->sublayers()[0] == detail->view()->layer();
    });
    EXPECT_LT(shownAgain, leaving);
    EXPECT_LT(leaving, static_cast<std::ptrdiff_t>(after.size()) - 1);
    EXPECT_EQ(after.back(), navigation->navigationBar()->layer());
    // The model no longer has the popped view: it has only the root's view and the bar.
    EXPECT_EQ(navigation->view()->subviews(),
              (std::vector<std::shared_ptr<View>>{root->view(), navigation->navigationBar()}));
}

}  // namespace
