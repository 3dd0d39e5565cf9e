/*
 * Exercises GradientSlider, a control drawn entirely with layers: a gradient track, a round thumb
 * holding an inner icon layer, and optional end-image layers. makeSlider gives a 200 by 28 slider
 * whose subclass logs every sendActions bit mask and every action-block call into one list, so the
 * order of the control's events and callbacks can be compared as strings. Most numbers follow from
 * the default layout: the track is inset 2 points on each side, the 28-point thumb's centre
 * travels from 16 to 184, a span of 168 points, and its y is 14. The later tests cover key-value
 * access, archiving through a Coder and decoding with missing or mistyped keys.
 */
#include "shared_ui/GradientSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "AppClasses.h"
#include "foundation/objects/ClassRegistry.h"
#include "foundation/objects/Coder.h"
#include "platform/support/TestImages.h"
#include "quartzcore/Transaction.h"
#include "render/LayerRenderer.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/input/PointerInput.h"

namespace {

using coregraphics::CGFloat;
using coregraphics::Point;
using coregraphics::Rect;
using foundation::Value;
using quartzcore::Transaction;
using uikit::Color;
using Log = std::vector<std::string>;

// Quiet NaN, used for touch positions, written values and an archived thickness that are not
// numbers.
const CGFloat nan = std::numeric_limits<CGFloat>::quiet_NaN();

// Logs every send and every call of its callback.
class RecordingSlider : public GradientSlider {
  public:
    // Shared by sendActions and the action block installed in makeSlider, so both kinds of entry
    // land in the order they happened.
    Log log;

    void sendActions(std::uint64_t events) override {
        std::ostringstream out;
        // The mask is logged in hex, such as 0x1040, before the base class handles it, so the
        // entry comes ahead of anything the send triggers.
        out << "send 0x" << std::hex << events;
        log.push_back(out.str());
        GradientSlider::sendActions(events);
    }
};

// Formats a block call the way the expected logs spell it; a value of 0.25 that is not finished
// prints as "block 0.25 false".
std::string blockEntry(CGFloat value, bool finished) {
    std::ostringstream out;
    out << "block " << value << (finished ? " true" : " false");
    return out.str();
}

class GradientSliderTest : public ::testing::Test {
  protected:
    // Runs before each test; the archive test looks GradientSlider up by its name in the class
    // registry.
    void SetUp() override { registerAppClasses(); }

    // A 200 by 28 slider, laid out.
    static std::shared_ptr<RecordingSlider> makeSlider(const Rect& frame = Rect(0, 0, 200, 28)) {
        auto slider = uikit::View::make<RecordingSlider>(frame);
        // The block captures the raw pointer rather than the shared_ptr, so the slider does not
        // own itself through its own block.
        RecordingSlider* raw = slider.get();
        slider->setActionBlock([raw](GradientSlider& sender, CGFloat value, bool finished) {
            // Also checks that the block is handed this very slider as its sender.
            EXPECT_EQ(&sender, raw);
            raw->log.push_back(blockEntry(value, finished));
        });
        // Laid out at once so the track and thumb have their places before any test reads them.
        slider->layoutIfNeeded();
        return slider;
    }

    static void relayout(GradientSlider& slider) {
        // setNeedsLayout comes first because layoutIfNeeded does nothing when no layout is
        // pending; setters such as setThumbSize and setThumbIcon only take effect this way.
        slider.setNeedsLayout();
        slider.layoutIfNeeded();
    }

    static CGFloat thumbXAt(GradientSlider& slider, CGFloat value) {
        // setValue also moves the thumb, so its centre can be read straight after; 0.25 on the
        // default slider gives 16 + 0.25 * 168 = 58.
        slider.setValue(value);
        return slider._thumbLayer->position().x;
    }
};

TEST_F(GradientSliderTest, ItIsBuiltFromLayersOnly) {
    auto slider = makeSlider();
    // No subviews: the track sits below the thumb, and the icon layer lives inside the thumb.
    EXPECT_TRUE(slider->subviews().empty());
    // The slider is its own layer's delegate.
    EXPECT_EQ(slider->layer()->delegate().get(), slider.get());
    const std::vector<quartzcore::LayerRef> layers{slider->_trackLayer, slider->_thumbLayer};
    EXPECT_EQ(slider->layer()->sublayers(), layers);
    EXPECT_EQ(slider->_thumbLayer->sublayers(),
              std::vector<quartzcore::LayerRef>{slider->_thumbIconLayer});

    const auto& thumb = *slider->_thumbLayer;
    EXPECT_EQ(thumb.bounds(), Rect(0, 0, 28, 28));
    // A 28-point square with corner radius 14 draws as a circle.
    EXPECT_EQ(thumb.cornerRadius(), 14);
    EXPECT_EQ(thumb.backgroundColor(), Color::white().cgColor());
    EXPECT_EQ(thumb.shadowOffset(), (coregraphics::Size{0, 2.5}));
    EXPECT_EQ(thumb.shadowRadius(), 2);
    EXPECT_FLOAT_EQ(thumb.shadowOpacity(), 0.25F);
    EXPECT_EQ(thumb.borderColor(), Color::black().withAlphaComponent(0.15).cgColor());
    EXPECT_EQ(thumb.borderWidth(), 0.5);

    const auto& track = *slider->_trackLayer;
    EXPECT_EQ(track.cornerRadius(), 1);
    EXPECT_EQ(track.startPoint(), (Point{0, 0.5}));
    EXPECT_EQ(track.endPoint(), (Point{1, 0.5}));
    // Before any colour is set the track runs from blue to orange.
    EXPECT_EQ(track.colors(), (std::vector{Color::blue().cgColor(), Color::orange().cgColor()}));
    EXPECT_EQ(track.locations(), (std::vector<double>{0, 1}));
    EXPECT_EQ(slider->trackBorderColor(), Color::black());
    EXPECT_EQ(slider->trackBorderWidth(), 0);

    // Only the height is intrinsic: 28 by default, following setThumbSize, as the 60 below shows.
    EXPECT_EQ(slider->intrinsicContentSize(),
              (coregraphics::Size{uikit::View::noIntrinsicMetric, 28}));
    // The 2-point left and right insets match the 2 points the layout leaves on each side of the
    // track.
    EXPECT_EQ(slider->alignmentRectInsets(), (coregraphics::EdgeInsets{4, 2, 4, 2}));
    slider->setThumbSize(60);
    EXPECT_EQ(slider->intrinsicContentSize().height, 60);
}

TEST_F(GradientSliderTest, LayoutPlacesTheTrackAndTheThumbsTravel) {
    struct Case {
        std::string name;
        std::function<void(GradientSlider&)> configure;
        Rect trackBounds;
        CGFloat trackX;
        std::vector<CGFloat> thumbXs;  // at values 0, 0.5 and 1
    };
    // Plain, the track spans x 2 to 198, so width 196 and centre 100, and the thumb's centre
    // travels 16 to 184. A 20-point minimum image moves the track's left end to 33, giving width
    // 165, centre 115.5 and a value-0 thumb at 33 + 14 = 47; a maximum image mirrors this on the
    // right. Thumb size 60 shortens the travel to 32 to 168 while the thumb layer keeps 28-point
    // bounds.
    const std::vector<Case> cases = {
        {"plain", [](GradientSlider&) {}, Rect(0, 0, 196, 2), 100, {16, 100, 184}},
        {"a 20-point minimum image",
         [](GradientSlider& s) { s.setMinimumValueImage(testsupport::makeImage(20, 10)); },
         Rect(0, 0, 165, 2),
         115.5,
         {47, 115.5, 184}},
        {"a 20-point maximum image",
         [](GradientSlider& s) { s.setMaximumValueImage(testsupport::makeImage(20, 10)); },
         Rect(0, 0, 165, 2),
         84.5,
         {16, 84.5, 153}},
        {"thickness 6",
         [](GradientSlider& s) { s.setThickness(6); },
         Rect(0, 0, 196, 6),
         100,
         {16, 100, 184}},
        {"thumb size 60",
         [](GradientSlider& s) { s.setThumbSize(60); },
         Rect(0, 0, 196, 2),
         100,
         {32, 100, 168}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto slider = makeSlider();
        c.configure(*slider);
        relayout(*slider);
        EXPECT_EQ(slider->_trackLayer->bounds(), c.trackBounds);
        EXPECT_EQ(slider->_trackLayer->position(), (Point{c.trackX, 14}));
        // The corner radius is always half the track's height, so the track stays a capsule at any
        // thickness.
        EXPECT_EQ(slider->_trackLayer->cornerRadius(), c.trackBounds.height() / 2);
        std::vector<CGFloat> xs;
        for (CGFloat value : {0.0, 0.5, 1.0}) {
            xs.push_back(thumbXAt(*slider, value));
        }
        EXPECT_EQ(xs, c.thumbXs);
        // The thumb stays on the middle row, 28 / 2 = 14.
        EXPECT_EQ(slider->_thumbLayer->position().y, 14);
        EXPECT_EQ(slider->_thumbLayer->bounds(), Rect(0, 0, 28, 28));
    }
}

TEST_F(GradientSliderTest, TheInnerLayerIsADotOrTheIconAfterLayout) {
    struct Case {
        std::string name;
        CGFloat thumbSize;
        std::shared_ptr<uikit::Image> icon;
        CGFloat side;
        CGFloat radius;
        Color background;
    };
    // Without an icon the inner layer is a white dot 4 points smaller than the thumb size (24 for
    // 28, 56 for 60) with half that as radius. With an icon it is clear and square, sized to the
    // icon's larger side but no more than 24 here: 40 shrinks to 24, 10 stays 10, and a 5 by 16
    // icon gives 16.
    const std::vector<Case> cases = {
        {"the default dot", 28, nullptr, 24, 12, Color::white()},
        {"thumb size 60", 60, nullptr, 56, 28, Color::white()},
        {"a 40-point icon", 28, testsupport::makeImage(40, 40), 24, 0, Color::clear()},
        {"a 10-point icon", 28, testsupport::makeImage(10, 10), 10, 0, Color::clear()},
        {"a tall icon counts its height", 28, testsupport::makeImage(5, 16), 16, 0, Color::clear()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto slider = makeSlider();
        slider->setThumbSize(c.thumbSize);
        slider->setThumbIcon(c.icon);
        // Contents change at once, while size, corner and colour wait for layout.
        EXPECT_EQ(slider->_thumbIconLayer->contents(), c.icon);
        // The look changes only at the next layout.
        EXPECT_EQ(slider->_thumbIconLayer->bounds(), Rect(0, 0, 24, 24));
        EXPECT_EQ(slider->_thumbIconLayer->backgroundColor(), Color::white().cgColor());
        relayout(*slider);
        const auto& inner = *slider->_thumbIconLayer;
        EXPECT_EQ(inner.bounds(), Rect(0, 0, c.side, c.side));
        EXPECT_EQ(inner.position(), (Point{c.thumbSize / 2, c.thumbSize / 2}));
        EXPECT_EQ(inner.cornerRadius(), c.radius);
        EXPECT_EQ(inner.backgroundColor(), c.background.cgColor());
    }
}

TEST_F(GradientSliderTest, AHostColoursTheThumbThroughTheInnerLayer) {
    auto slider = makeSlider();
    slider->setThumbIcon(testsupport::makeImage(10, 10));
    // A host colour set while an icon shows.
    slider->_thumbIconLayer->setBackgroundColor(Color::red().cgColor());
    slider->setThumbIcon(nullptr);
    relayout(*slider);
    EXPECT_FALSE(slider->_thumbIconLayer->contents());
    EXPECT_EQ(slider->_thumbIconLayer->backgroundColor(), Color::red().cgColor());
    // Layout restores the dot's 12-point corner but keeps the host's background colour instead of
    // resetting it to white.
    EXPECT_EQ(slider->_thumbIconLayer->cornerRadius(), 12);
}

TEST_F(GradientSliderTest, EndImagesComeAndGoWithTheirLayers) {
    auto slider = makeSlider();
    auto first = testsupport::makeImage(20, 10);
    slider->setMinimumValueImage(first);
    auto layer = slider->_minTrackImageLayer;
    ASSERT_TRUE(layer);
    // The image layer is added last, above the track and the thumb, and marks the control for
    // layout, which positions it.
    EXPECT_EQ(slider->layer()->sublayers().back(), layer);  // above the track and the thumb
    // Anchored at its left middle, so position (0, 14) puts the image's left edge at the control's
    // left and centres it: frame y = 14 - 10 / 2 = 9.
    EXPECT_EQ(layer->anchorPoint(), (Point{0, 0.5}));
    EXPECT_EQ(layer->contents(), first);
    EXPECT_EQ(layer->bounds(), Rect(0, 0, 20, 10));
    EXPECT_TRUE(slider->layer()->needsLayout());
    slider->layoutIfNeeded();
    EXPECT_EQ(layer->position(), (Point{0, 14}));
    EXPECT_EQ(layer->frame(), Rect(0, 9, 20, 10));

    auto wider = testsupport::makeImage(30, 10);
    slider->setMinimumValueImage(wider);
    // A second image reuses the same layer; the 30-point image leaves a track 10 points narrower
    // than the 165 a 20-point one gave.
    EXPECT_EQ(slider->_minTrackImageLayer, layer);
    EXPECT_EQ(layer->contents(), wider);
    slider->layoutIfNeeded();
    EXPECT_EQ(slider->_trackLayer->bounds().width(), 155);

    slider->setMinimumValueImage(nullptr);
    // A null image removes the layer and drops the field; the next layout gives the track back its
    // full 196.
    EXPECT_FALSE(slider->_minTrackImageLayer);
    EXPECT_FALSE(layer->superlayer());
    slider->layoutIfNeeded();
    EXPECT_EQ(slider->_trackLayer->bounds().width(), 196);
    EXPECT_EQ(slider->_trackLayer->position().x, 100);

    slider->setMaximumValueImage(first);
    slider->layoutIfNeeded();
    // The maximum image is anchored at its right middle, so it ends at x 200: frame x = 200 - 20 =
    // 180.
    EXPECT_EQ(slider->_maxTrackImageLayer->anchorPoint(), (Point{1, 0.5}));
    EXPECT_EQ(slider->_maxTrackImageLayer->frame(), Rect(180, 9, 20, 10));
}

TEST_F(GradientSliderTest, TouchPositionsMapOntoTheWholeTrack) {
    struct Case {
        std::string name;
        std::function<void(GradientSlider&)> configure;
        CGFloat x;
        CGFloat value;
    };
    auto plain = [](GradientSlider&) {};
    auto minImage = [](GradientSlider& s) {
        s.setMinimumValueImage(testsupport::makeImage(20, 10));
    };
    // The mapping spans the whole track, not just the thumb's travel: value = minimum + (x - track
    // left) / track width * range, clamped to the range. x 100 on the plain track gives (100 - 2)
    // / 196 = 0.5; with range 10 to 20, x 51 gives 10 + 49 / 196 * 10 = 12.5; behind a 20-point
    // minimum image x 33 is the track's left end. x is in bounds coordinates, so with bounds
    // origin 50, x 150 lies 100 points in. NaN maps to the minimum.
    const std::vector<Case> cases = {
        {"left end", plain, 2, 0},
        {"middle", plain, 100, 0.5},
        {"right end", plain, 198, 1},
        {"left of the control", plain, -10, 0},
        {"right of the control", plain, 250, 1},
        {"not a number", plain, nan, 0},
        {"after a minimum image", minImage, 33, 0},
        {"to the right end past a minimum image", minImage, 198, 1},
        {"in a range of 10 to 20",
         [](GradientSlider& s) {
             s.setMinimumValue(10);
             s.setMaximumValue(20);
         },
         51, 12.5},
        {"in a scrolled bounds", [](GradientSlider& s) { s.setBounds(Rect(50, 0, 200, 28)); }, 150,
         0.5},
        {"on a track of zero width",
         [](GradientSlider& s) {
             // Bounds 4 wide leave a track of 4 - 2 - 2 = 0 points; with minimum 3 above the
             // default maximum of 1, a touch on the track or right of it gives 3.
             s.setBounds(Rect(0, 0, 4, 28));
             s.setMinimumValue(3);
         },
         2, 3},
        {"right of a track of zero width",
         [](GradientSlider& s) {
             s.setBounds(Rect(0, 0, 4, 28));
             s.setMinimumValue(3);
         },
         4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto slider = makeSlider();
        c.configure(*slider);
        EXPECT_EQ(slider->valueAtTouchX(c.x), c.value);
    }
}

TEST_F(GradientSliderTest, WritingTheValueClampsItIntoTheRange) {
    struct Case {
        std::string name;
        CGFloat minimum;
        CGFloat maximum;
        CGFloat written;
        CGFloat value;
        CGFloat thumbX;
    };
    // Values are clamped into the range and the thumb is placed at 16 + fraction * 168, so 0.25
    // gives 58. When the minimum is at or above the maximum the value becomes the minimum and the
    // thumb sits at the left end, 16. NaN and infinity are not stored: the earlier 0.5 stays, with
    // the thumb at 100.
    const std::vector<Case> cases = {
        {"above the range", 0, 1, 5, 1, 184},
        {"below the range", 0, 1, -3, 0, 16},
        {"inside", 0, 1, 0.25, 0.25, 58},
        {"minimum above maximum", 2, 1, 1.5, 2, 16},
        {"an empty range sits at the left end", 3, 3, 7, 3, 16},
        {"not a number is refused", 0, 1, nan, 0.5, 100},
        {"an infinity is refused", 0, 1, std::numeric_limits<CGFloat>::infinity(), 0.5, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto slider = makeSlider();
        // Written before the range so the refused cases have 0.5 to keep.
        slider->setValue(0.5);
        slider->setMinimumValue(c.minimum);
        slider->setMaximumValue(c.maximum);
        slider->setValue(c.written);
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_EQ(slider->_thumbLayer->position(), (Point{c.thumbX, 14}));
    }
}

TEST_F(GradientSliderTest, ANewRangeWaitsForTheNextWriteOrLayout) {
    auto slider = makeSlider();
    // Clamped to the default range 0 to 1.
    slider->setValue(5);
    EXPECT_EQ(slider->value(), 1);
    // Widening the range neither re-clamps the value nor moves the thumb, which stays at the right
    // end, 184.
    slider->setMaximumValue(10);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_EQ(slider->_thumbLayer->position().x, 184);
    // Layout re-places the thumb for the new range: 1 in 0 to 10 is the fraction 0.1, so x = 16 +
    // 16.8 = 32.8.
    relayout(*slider);
    EXPECT_EQ(slider->value(), 1);
    EXPECT_DOUBLE_EQ(slider->_thumbLayer->position().x, 16 + 0.1 * 168);
    // Only a new write can use the wider range.
    slider->setValue(5);
    EXPECT_EQ(slider->value(), 5);
}

TEST_F(GradientSliderTest, TheTouchSquareAroundTheThumbDecidesWhetherTrackingBegins) {
    struct Case {
        CGFloat thumbSize;
        CGFloat offset;  // from the thumb's centre, to the right
        bool begins;
    };
    // With a 28-point thumb at x 100, tracking begins from 22 points left of centre but not from
    // 22 or more to the right, a half-open span of 44 points; a 60-point thumb reaches past 29 but
    // not 31. A begin sends the 0x1 mask once and never changes the value.
    const std::vector<Case> cases = {
        {28, 21, true},  {28, -22, true}, {28, 22, false},
        {28, 23, false}, {60, 29, true},  {60, 31, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thumbSize << " " << c.offset);
        auto slider = makeSlider();
        slider->setThumbSize(c.thumbSize);
        slider->setValue(0.5);
        // At y 14, the thumb's centre row, so only the horizontal offset decides.
        auto touch = uikit::Touch::create({100 + c.offset, 14});
        EXPECT_EQ(slider->beginTracking(*touch, nullptr), c.begins);
        EXPECT_EQ(slider->log, c.begins ? Log{"send 0x1"} : Log{});
        EXPECT_EQ(slider->value(), 0.5);
    }
}

TEST_F(GradientSliderTest, ATrackedTouchMovesTheValueAndReports) {
    enum Phase { began, moved, ended, cancelled };
    struct Step {
        Phase phase;
        Point point;
    };
    struct Case {
        std::string name;
        bool continuous;
        std::vector<Step> steps;
        Log expected;
        CGFloat value;
    };
    // The control's own sends come before the platform's drag and touch-up events.
    const std::vector<Case> cases = {
        {"continuous",
         true,
         {{began, {100, 14}}, {moved, {51, 14}}, {moved, {149, 14}}, {ended, {198, 14}}},
         {"send 0x1", "send 0x1", "send 0x1000", blockEntry(0.25, false), "send 0x4", "send 0x1000",
          blockEntry(0.75, false), "send 0x4", blockEntry(1, true), "send 0x1040", "send 0x40"},
         1},
        {"not continuous",
         false,
         {{began, {100, 14}}, {moved, {51, 14}}, {moved, {149, 14}}, {ended, {198, 14}}},
         {"send 0x1", "send 0x1", "send 0x4", "send 0x4", blockEntry(1, true), "send 0x1040",
          "send 0x40"},
         1},
        {"ending far outside the control",
         true,
         {{began, {100, 14}}, {ended, {51, 300}}},
         {"send 0x1", "send 0x1", blockEntry(0.25, true), "send 0x1040", "send 0x80"},
         0.25},
        {"dragged past the end",
         true,
         {{began, {100, 14}}, {moved, {260, 14}}, {ended, {260, 14}}},
         {"send 0x1", "send 0x1", "send 0x1000", blockEntry(1, false), "send 0x4",
          blockEntry(1, true), "send 0x1040", "send 0x40"},
         1},
        {"cancelled",
         true,
         {{began, {100, 14}}, {moved, {51, 14}}, {cancelled, {51, 14}}},
         {"send 0x1", "send 0x1", "send 0x1000", blockEntry(0.25, false), "send 0x4", "send 0x100"},
         0.25},
        {"beginning off the thumb",
         true,
         {{began, {150, 14}}, {moved, {51, 14}}, {ended, {51, 14}}},
         {},
         0.5},
    };
    // For "continuous": beginning on the thumb at 100 logs 0x1 twice, the control's own send then
    // the platform's; the move to 51 gives (51 - 2) / 196 = 0.25, sending 0x1000 and calling the
    // block unfinished before the platform's 0x4; ending at 198 gives 1, calls the block finished,
    // then sends 0x1040 and the platform's 0x40. Without continuous, moves log only 0x4. Ending at
    // y 300 logs 0x80, a cancel logs 0x100 with no finished call, and a start off the thumb logs
    // nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto slider = makeSlider();
        slider->setValue(0.5);
        slider->setContinuous(c.continuous);
        // Clears the animation setValue started, so the last check sees only what the touches
        // added.
        slider->_thumbLayer->removeAllAnimations();
        // One touch is reused for every step, moved to the step's point before delivery.
        auto touch = uikit::Touch::create({0, 0});
        for (const auto& step : c.steps) {
            touch->moveTo(step.point);
            const std::vector<uikit::TouchRef> touches{touch};
            switch (step.phase) {
                case began:
                    slider->touchesBegan(touches, nullptr);
                    break;
                case moved:
                    slider->touchesMoved(touches, nullptr);
                    break;
                case ended:
                    slider->touchesEnded(touches, nullptr);
                    break;
                case cancelled:
                    slider->touchesCancelled(touches, nullptr);
                    break;
            }
        }
        EXPECT_EQ(slider->log, c.expected);
        EXPECT_EQ(slider->value(), c.value);
        // The thumb ends where the final value puts it: 16 + value * 168.
        EXPECT_EQ(slider->_thumbLayer->position().x, 16 + c.value * 168);
        // The thumb follows the finger without animating.
        EXPECT_FALSE(slider->_thumbLayer->hasAnimationForKey("position"));
    }
}

TEST_F(GradientSliderTest, AMouseDragsTheThumbThroughTheWindowsTouches) {
    auto root = uikit::View::create(Rect(0, 0, 390, 844));
    auto slider = makeSlider(Rect(40, 300, 200, 28));
    root->addSubview(slider);
    slider->setValue(0.5);
    uikit::PointerInput pointer(root);
    pointer.buttonDown({140, 314}, 1);  // on the thumb, at the track's middle
    EXPECT_TRUE(slider->isHighlighted());
    // Window x 91 is 51 in the slider at x 40: (51 - 2) / 196 = 0.25.
    pointer.moved({91, 314}, 1.1);
    EXPECT_EQ(slider->value(), 0.25);
    // Release at local x 149 gives 0.75; local y 20 is still inside the control.
    pointer.buttonUp({189, 320}, 1.2);
    EXPECT_EQ(slider->value(), 0.75);
    EXPECT_FALSE(slider->isHighlighted());
    EXPECT_EQ(slider->log.back(), "send 0x40") << "touch up inside";
}

TEST_F(GradientSliderTest, InAPageSheetTheThumbFollowsTheDragAndTheSheetStays) {
    auto window = uikit::Window::create(Rect(0, 0, 390, 844));
    auto base = uikit::ViewController::create();
    window->setRootViewController(base);
    window->makeKeyAndVisible();
    render::LayerRenderer renderer({390, 844}, 1);
    renderer.renderFrame(*window->layer(), 0);  // drawn, so the sheet animates
    auto sheet = uikit::ViewController::create();
    auto slider = makeSlider(Rect(40, 300, 200, 28));
    sheet->view()->addSubview(slider);
    // Presented with animation; the sheet's view lands at y 57 in the window.
    base->present(sheet, true, nullptr);
    ASSERT_EQ(sheet->view()->frame().y(), 57) << "a page sheet";
    slider->setValue(0.5);
    slider->_thumbLayer->removeAllAnimations();

    uikit::PointerInput pointer(window);
    // With the sheet's 57 added, this is (100, 14) in the slider: on the thumb.
    pointer.buttonDown({140, 57 + 314}, 1);
    pointer.moved({189, 57 + 614}, 1.1);  // along and far down, as a sheet's drag would go
    // Only x counts: local 149 gives 0.75 although the finger ended 300 points lower.
    EXPECT_EQ(slider->value(), 0.75);
    EXPECT_FALSE(slider->_thumbLayer->hasAnimationForKey("position")) << "no lag behind the finger";
    pointer.buttonUp({189, 57 + 614}, 1.1);
    // The slider kept the drag, so the sheet was neither moved nor dismissed.
    EXPECT_EQ(sheet->view()->frame().y(), 57) << "the sheet did not move";
    EXPECT_EQ(base->presentedViewController(), sheet);
}

TEST_F(GradientSliderTest, EndingWithoutATouchReportsTheStoredValue) {
    auto slider = makeSlider();
    slider->setValue(0.5);
    // With a null touch and event the finish reports the stored 0.5: the block first, then the
    // 0x1040 send.
    slider->endTracking(nullptr, nullptr);
    EXPECT_EQ(slider->log, (Log{blockEntry(0.5, true), "send 0x1040"}));

    slider->setActionBlock(nullptr);
    // With no block only the send is logged.
    slider->endTracking(nullptr, nullptr);
    EXPECT_EQ(slider->log.back(), "send 0x1040");
}

TEST_F(GradientSliderTest, OnlyAWrittenValueAnimatesTheThumb) {
    auto slider = makeSlider();
    auto thumbAnimates = [&slider](const std::function<void()>& change) {
        slider->_thumbLayer->removeAllAnimations();
        change();
        return slider->_thumbLayer->hasAnimationForKey("position");
    };
    // A plain write animates the thumb's position.
    EXPECT_TRUE(thumbAnimates([&] { slider->setValue(0.3); }));
    // Inside a transaction with actions disabled the same write moves the thumb at once, to 16 +
    // 0.6 * 168 = 116.8.
    EXPECT_FALSE(thumbAnimates([&] {
        Transaction::begin();
        Transaction::setDisableActions(true);
        slider->setValue(0.6);
        Transaction::commit();
    }));
    EXPECT_EQ(slider->_thumbLayer->position().x, 16 + 0.6 * 168);
    // Layout places the thumb without animating it.
    EXPECT_FALSE(thumbAnimates([&] { relayout(*slider); }));
    // Passing false places the thumb without animation.
    EXPECT_FALSE(thumbAnimates([&] { slider->placeThumbForValue(false); }));
    EXPECT_EQ(Transaction::depth(), 0);
    // The transaction the placement opened is closed again: later changes animate.
    EXPECT_TRUE(thumbAnimates([&] { slider->placeThumbForValue(true); }));
}

TEST_F(GradientSliderTest, TheTrackShowsTwoColoursOrARainbow) {
    auto slider = makeSlider();
    // Two-colour mode: the stops are exactly the minimum and maximum colours.
    slider->setMinColor(Color::red());
    slider->setMaxColor(Color::green());
    EXPECT_EQ(slider->_trackLayer->colors(),
              (std::vector{Color::red().cgColor(), Color::green().cgColor()}));

    slider->setHasRainbow(true);
    // Rainbow stops sit at hues 0, 0.25, 0.5, 0.75 and 1 at even locations, using the minimum
    // colour's saturation, brightness and alpha; red has all three at 1, so hue 0 gives {1, 0, 0,
    // 1}.
    const std::vector<coregraphics::Color> rainbow{
        {1, 0, 0, 1}, {0.5, 1, 0, 1}, {0, 1, 1, 1}, {0.5, 0, 1, 1}, {1, 0, 0, 1}};
    EXPECT_EQ(slider->_trackLayer->colors(), rainbow);
    EXPECT_EQ(slider->_trackLayer->locations(), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
    // While the rainbow shows, the maximum colour has no effect on the stops.
    slider->setMaxColor(Color::blue());
    EXPECT_EQ(slider->_trackLayer->colors(), rainbow);

    // Only the minimum colour's saturation, brightness and alpha count.
    slider->setMinColor(Color::withHSBA(0.6, 1, 0.5, 0.5));
    // Stop 2 has hue 0.5 whatever the minimum colour's own hue, here 0.6.
    EXPECT_EQ(slider->_trackLayer->colors().at(2), Color::withHSBA(0.5, 1, 0.5, 0.5).cgColor());

    // Turning the rainbow off returns to two stops at 0 and 1.
    slider->setHasRainbow(false);
    EXPECT_EQ(slider->_trackLayer->colors().size(), 2U);
    EXPECT_EQ(slider->_trackLayer->locations(), (std::vector<double>{0, 1}));
}

TEST_F(GradientSliderTest, TheTrackBorderIsTheTrackLayers) {
    auto slider = makeSlider();
    slider->setTrackBorderWidth(1.5);
    slider->setTrackBorderColor(Color::red());
    // The border settings go straight to the track layer.
    EXPECT_EQ(slider->_trackLayer->borderWidth(), 1.5);
    EXPECT_EQ(slider->_trackLayer->borderColor(), Color::red().cgColor());
    // nullopt clears the colour.
    slider->setTrackBorderColor(std::nullopt);
    EXPECT_FALSE(slider->trackBorderColor());
}

TEST_F(GradientSliderTest, PropertiesAreReachableByKeyThroughTheirSetters) {
    // Created without makeSlider, so no block or log is involved.
    auto slider = GradientSlider::create(Rect(0, 0, 200, 28));
    auto image = testsupport::makeImage(20, 10);
    // Setting by key runs the setter: the rainbow's five stops appear at once.
    EXPECT_TRUE(slider->setValueForKey("hasRainbow", true));
    EXPECT_EQ(slider->_trackLayer->colors().size(), 5U);
    EXPECT_TRUE(slider->setValueForKey("minimumValueImage", foundation::ObjectRef(image)));
    EXPECT_TRUE(slider->_minTrackImageLayer);
    // The value still goes through clamping: 7 becomes 1.
    EXPECT_TRUE(slider->setValueForKey("value", 7.0));
    EXPECT_EQ(slider->value(), 1);
    // Thickness 4 set by key gives the track a corner radius of 2.
    EXPECT_TRUE(slider->setValueForKey("thickness", 4.0));
    EXPECT_EQ(slider->_trackLayer->cornerRadius(), 2);
    // An empty Value clears the optional border colour.
    EXPECT_TRUE(slider->setValueForKey("trackBorderColor", Value()));
    EXPECT_FALSE(slider->trackBorderColor());
    EXPECT_TRUE(slider->setValueForKey("thumbIcon", foundation::ObjectRef(image)));
    EXPECT_EQ(slider->_thumbIconLayer->contents(), image);
    // A value of the wrong type is ignored.
    EXPECT_TRUE(slider->setValueForKey("minColor", std::string("red")));
    // Still the default blue.
    EXPECT_EQ(slider->minColor(), Color::blue());

    EXPECT_EQ(slider->valueForKey("minimumValueImage"), Value(foundation::ObjectRef(image)));
    // Colours read back as platform colour values, here the default orange maximum.
    EXPECT_EQ(slider->valueForKey("maxColor"), Value(Color::orange().cgColor()));
    EXPECT_EQ(slider->valueForKey("trackBorderWidth"), Value(0.0));
    for (const char* key : {"hasRainbow", "minColor", "maxColor", "value", "minimumValue",
                            "maximumValue", "minimumValueImage", "maximumValueImage", "thickness",
                            "trackBorderColor", "trackBorderWidth", "thumbIcon"}) {
        EXPECT_TRUE(slider->hasKey(key)) << key;
    }
    // These properties have setters but no key, and the stored _value field is not reachable by
    // its own name.
    for (const char* key : {"continuous", "actionBlock", "thumbSize", "_value"}) {
        EXPECT_FALSE(slider->hasKey(key)) << key;
    }
}

TEST_F(GradientSliderTest, AnArchiveKeepsTheNineKeysOnly) {
    auto slider = makeSlider(Rect(5, 6, 200, 28));
    auto image = testsupport::makeImage(20, 10);
    auto icon = testsupport::makeImage(10, 10);
    int calls = 0;
    slider->setActionBlock([&calls](GradientSlider&, CGFloat, bool) { ++calls; });
    slider->setHasRainbow(true);
    slider->setContinuous(false);
    slider->setThumbSize(40);
    slider->setMinColor(Color::red());
    slider->setMaxColor(Color::green());
    slider->setMinimumValue(-1);
    slider->setMaximumValue(3);
    slider->setValue(2);
    slider->setMinimumValueImage(image);
    slider->setThickness(6);
    slider->setThumbIcon(icon);
    slider->setTrackBorderWidth(1);
    // Every property was set away from its default first, so the copy shows which ones the archive
    // carried.
    foundation::Coder coder;
    slider->encodeWithCoder(coder);
    // Stored as written, 2, because the range -1 to 3 was set before it.
    EXPECT_EQ(coder.decode("value"), Value(2.0));
    // An unset image is archived as an empty Value.
    EXPECT_EQ(coder.decode("maximumValueImage"), Value());

    const auto* info = foundation::ClassRegistry::shared().find("GradientSlider");
    ASSERT_NE(info, nullptr);
    auto copy = std::dynamic_pointer_cast<GradientSlider>(info->makeWithCoder(coder));
    ASSERT_TRUE(copy);
    // The frame comes back as well.
    EXPECT_EQ(copy->frame(), Rect(5, 6, 200, 28));
    EXPECT_EQ(copy->minColor(), Color::red());
    EXPECT_EQ(copy->maxColor(), Color::green());
    EXPECT_EQ(copy->minimumValue(), -1);
    EXPECT_EQ(copy->maximumValue(), 3);
    EXPECT_EQ(copy->value(), 2);
    EXPECT_EQ(copy->minimumValueImage(), image);
    EXPECT_FALSE(copy->maximumValueImage());
    EXPECT_EQ(copy->thickness(), 6);
    EXPECT_EQ(copy->thumbIcon(), icon);
    // Not archived.
    EXPECT_FALSE(copy->hasRainbow());
    EXPECT_TRUE(copy->continuous());
    EXPECT_EQ(copy->thumbSize(), 28);
    EXPECT_EQ(copy->trackBorderWidth(), 0);
    // The copy's block does nothing: calling it leaves the counter at 0, so the original closure
    // did not travel with the archive.
    copy->actionBlock()(*copy, 0, true);
    EXPECT_EQ(calls, 0);
    // Decoded values arrive without their setters' effects.
    EXPECT_EQ(copy->_trackLayer->colors(),
              (std::vector{Color::blue().cgColor(), Color::orange().cgColor()}));
    EXPECT_EQ(copy->_trackLayer->cornerRadius(), 1);
    EXPECT_FALSE(copy->_minTrackImageLayer);
    EXPECT_FALSE(copy->_thumbIconLayer->contents());
    // The next layout uses the decoded thickness, range and icon.
    copy->layoutIfNeeded();
    EXPECT_EQ(copy->_trackLayer->bounds(), Rect(0, 0, 196, 6));
    // Value 2 in -1 to 3 is the fraction 3 / 4, so x = 16 + 0.75 * 168 = 142.
    EXPECT_EQ(copy->_thumbLayer->position().x, 16 + 0.75 * 168);
    // The icon's clear background appears only once layout has run.
    EXPECT_EQ(copy->_thumbIconLayer->backgroundColor(), Color::clear().cgColor());
}

TEST_F(GradientSliderTest, MissingOrMistypedKeysFallBackToDefaults) {
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, Value>> entries;
        CGFloat value;
    };
    // Decoding defaults: lightGray to darkGray, thickness 2, range 0 to 1, value 0. Mistyped
    // entries, including a NaN thickness and a view where an image is expected, are dropped as if
    // missing. A decoded value is clamped to the range decoded with it: 5 becomes 1 in 0 to 1,
    // stays 5 in 0 to 10, and -5 becomes -2 with minimum -2.
    const std::vector<Case> cases = {
        {"nothing", {}, 0},
        {"mistyped entries",
         {{"minColor", std::string("red")},
          {"maxColor", 1.0},
          {"value", std::string("0.5")},
          {"maximumValue", Color::red().cgColor()},
          {"thickness", nan},
          {"thumbIcon", Color::red().cgColor()},
          {"minimumValueImage", foundation::ObjectRef(uikit::View::create())}},
         0},
        {"a value beyond the default range", {{"value", 5.0}}, 1},
        {"a value inside the archived range", {{"value", 5.0}, {"maximumValue", 10.0}}, 5},
        {"a value below the archived range", {{"value", -5.0}, {"minimumValue", -2.0}}, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        foundation::Coder coder;
        for (const auto& [key, value] : c.entries) {
            coder.encode(key, value);
        }
        // Built through the decoding constructor directly rather than through the registry.
        auto slider = uikit::View::makeWithCoder<GradientSlider>(coder);
        ASSERT_TRUE(slider);
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_EQ(slider->minColor(), Color::lightGray());
        EXPECT_EQ(slider->maxColor(), Color::darkGray());
        EXPECT_EQ(slider->thickness(), 2);
        EXPECT_FALSE(slider->thumbIcon());
        EXPECT_FALSE(slider->minimumValueImage());
        // The track shows blue to orange until the gradient is refreshed.
        EXPECT_EQ(slider->_trackLayer->colors().front(), Color::blue().cgColor());
        // refreshTrackGradient applies the decoded colours to the track layer.
        slider->refreshTrackGradient();
        EXPECT_EQ(slider->_trackLayer->colors().front(), Color::lightGray().cgColor());
    }
}

}  // namespace
