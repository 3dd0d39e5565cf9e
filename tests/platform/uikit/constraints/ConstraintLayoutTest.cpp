/*
 * Exercises constraint-based layout of uikit views from end to end. Each test builds a small view
 * tree, activates anchor constraints and calls layoutIfNeeded on a root, then compares the frames
 * against hand-computed rectangles in each view's superview coordinates. ContentView supplies a
 * chosen intrinsic size and alignment insets, and records the bounds seen by every layoutSubviews
 * call, so tests can check intrinsic sizing, hugging and compression priorities, and when passes
 * run. Views that still translate their autoresizing mask keep the frame they were given and serve
 * as fixed reference points. Later tests change constraints, priorities, frames and the tree
 * itself between passes and check that the layout follows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/controls/Button.h"
#include "uikit/controls/TextField.h"
#include "uikit/text/Label.h"
#include "uikit/views/ImageView.h"
#include "uikit/views/View.h"

namespace {

using coregraphics::EdgeInsets;
using coregraphics::Rect;
using coregraphics::Size;
using uikit::LayoutConstraint;
using uikit::LayoutConstraintAxis;
using uikit::LayoutPriority;
using uikit::View;
using ConstraintRef = std::shared_ptr<LayoutConstraint>;
using ViewRef = std::shared_ptr<View>;

// A view whose content asks for a size, and that counts its layout passes.
class ContentView : public View {
  public:
    // Sets the content size and turns off autoresizing-mask translation before returning, so the
    // view is placed only by constraints and its intrinsic size takes part in solving.
    static std::shared_ptr<ContentView> create(Size size) {
        auto view = make<ContentView>();
        view->content = size;
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        return view;
    }
    // The intrinsic size is the size of the alignment rect, not the frame; the alignment-insets
    // test shows the insets being added to it to give the frame.
    Size intrinsicContentSize() const override { return content; }
    EdgeInsets alignmentRectInsets() const override { return insets; }
    // Calls the base first, then records bounds() as they stand during this pass, so tests can
    // count passes and see the size each one ran at.
    void layoutSubviews() override {
        View::layoutSubviews();
        laidOutAt.push_back(bounds());
    }

    // Tests that change this afterwards call invalidateIntrinsicContentSize so that the next pass
    // reads the new value.
    Size content;
    // Order is top, left, bottom, right, as noted where the alignment test sets it.
    EdgeInsets insets;
    // One entry per layoutSubviews call, in call order.
    std::vector<Rect> laidOutAt;
};

// No test expects the starting frame 1, 2, 3, 4, so each passing check shows that constraints
// replaced it; mask translation is turned off so autoresizing doesn't hold that frame.
ViewRef constrainedSubview(const ViewRef& parent) {
    auto view = View::create(Rect(1, 2, 3, 4));
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(view);
    return view;
}

// Each case constrains a child of a 300 by 200 parent, sometimes against a sibling that its
// autoresizing mask holds at (10, 10, 50, 50), and gives the child's expected frame.
TEST(ConstraintLayoutTest, AnchorsPlaceAndSizeViews) {
    struct Case {
        const char* name;
        std::function<std::vector<ConstraintRef>(View& parent, View& child, View& sibling)>
            constraints;
        Rect frame;
    };
    const std::vector<Case> cases = {
        {"pinned to the edges",
         [](View& p, View& c, View&) {
             // Insets come from signed constants: trailing -10 leaves 300 - 10 - 10 = 280 of
             // width, and bottom -20 leaves 200 - 20 - 20 = 160 of height.
             return std::vector{c.leadingAnchor().constraintEqualTo(p.leadingAnchor(), 10),
                                c.trailingAnchor().constraintEqualTo(p.trailingAnchor(), -10),
                                c.topAnchor().constraintEqualTo(p.topAnchor(), 20),
                                c.bottomAnchor().constraintEqualTo(p.bottomAnchor(), -20)};
         },
         Rect(10, 20, 280, 160)},
        {"left and right",
         [](View& p, View& c, View&) {
             // The right edge meets the parent's centre at x 150, so from left 5 the width is 145.
             return std::vector{c.leftAnchor().constraintEqualTo(p.leftAnchor(), 5),
                                c.rightAnchor().constraintEqualTo(p.centerXAnchor()),
                                c.topAnchor().constraintEqualTo(p.topAnchor()),
                                c.heightAnchor().constraintEqualToConstant(1)};
         },
         Rect(5, 0, 145, 1)},
        {"centred at a fixed size",
         [](View& p, View& c, View&) {
             // The centre is at (150, 100); subtracting half the size gives x = 150 - 50 = 100 and
             // y = 100 - 25 = 75.
             return std::vector{c.centerXAnchor().constraintEqualTo(p.centerXAnchor()),
                                c.centerYAnchor().constraintEqualTo(p.centerYAnchor()),
                                c.widthAnchor().constraintEqualToConstant(100),
                                c.heightAnchor().constraintEqualToConstant(50)};
         },
         Rect(100, 75, 100, 50)},
        {"sized by multipliers",
         [](View& p, View& c, View&) {
             // Width is 0.5 × 300 = 150; height is 0.25 × 200 + 10 = 60, so with the bottom on 200
             // the top is at 140.
             return std::vector{
                 c.leadingAnchor().constraintEqualTo(p.leadingAnchor()),
                 c.bottomAnchor().constraintEqualTo(p.bottomAnchor()),
                 c.widthAnchor().constraintEqualTo(p.widthAnchor(), {.multiplier = 0.5}),
                 c.heightAnchor().constraintEqualTo(p.heightAnchor(),
                                                    {.multiplier = 0.25, .constant = 10})};
         },
         Rect(0, 140, 150, 60)},
        {"an aspect ratio",
         [](View& p, View& c, View&) {
             // A view's own dimensions can relate: height is 0.75 × 120 = 90, and trailing on 300
             // puts x at 180.
             return std::vector{
                 c.topAnchor().constraintEqualTo(p.topAnchor()),
                 c.trailingAnchor().constraintEqualTo(p.trailingAnchor()),
                 c.widthAnchor().constraintEqualToConstant(120),
                 c.heightAnchor().constraintEqualTo(c.widthAnchor(), {.multiplier = 0.75})};
         },
         Rect(180, 0, 120, 90)},
        {"next to a sibling held at its frame",
         [](View&, View& c, View& s) {
             // The sibling's trailing edge is 10 + 50 = 60, plus 8 gives 68; its bottom at 60
             // becomes the top, and its width of 50 is copied.
             return std::vector{c.leadingAnchor().constraintEqualTo(s.trailingAnchor(), 8),
                                c.topAnchor().constraintEqualTo(s.bottomAnchor()),
                                c.widthAnchor().constraintEqualTo(s.widthAnchor()),
                                c.heightAnchor().constraintEqualToConstant(30)};
         },
         Rect(68, 60, 50, 30)},
        {"inequalities, settled by optional constraints",
         [](View& p, View& c, View&) {
             // The required inequalities beat both optional constraints. left, at low priority,
             // wants x 0, but leading ≥ 40 allows 40 at the nearest. narrow, at 500, wants width
             // 10, but width ≥ 200 holds it at 200. The two height inequalities pin the height at
             // 10.
             auto left = c.leadingAnchor().constraintEqualTo(p.leadingAnchor());
             auto narrow = c.widthAnchor().constraintEqualToConstant(10);
             left->setPriority(LayoutPriority::defaultLow);
             narrow->setPriority(500);
             return std::vector{
                 c.leadingAnchor().constraintGreaterThanOrEqualTo(p.leadingAnchor(), 40),
                 c.trailingAnchor().constraintLessThanOrEqualTo(p.trailingAnchor()),
                 c.widthAnchor().constraintGreaterThanOrEqualToConstant(200),
                 left,
                 narrow,
                 c.topAnchor().constraintEqualTo(p.topAnchor()),
                 c.heightAnchor().constraintLessThanOrEqualToConstant(10),
                 c.heightAnchor().constraintGreaterThanOrEqualToConstant(10)};
         },
         Rect(40, 0, 200, 10)},
    };
    // A fresh tree per case keeps constraints from leaking between cases; the sibling and parent
    // checks show that solving moved only the child.
    for (const auto& [name, constraints, frame] : cases) {
        auto parent = View::create(Rect(0, 0, 300, 200));
        auto sibling = View::create(Rect(10, 10, 50, 50));
        parent->addSubview(sibling);
        auto child = constrainedSubview(parent);
        // Constraints are built unattached and all activated together; layoutIfNeeded on the
        // parent then applies them.
        LayoutConstraint::activate(constraints(*parent, *child, *sibling));
        parent->layoutIfNeeded();
        EXPECT_EQ(child->frame(), frame) << name;
        EXPECT_EQ(sibling->frame(), Rect(10, 10, 50, 50)) << name;
        EXPECT_EQ(parent->frame(), Rect(0, 0, 300, 200)) << name;
    }
}

TEST(ConstraintLayoutTest, FramesAreInEachViewsSuperviewAcrossLevels) {
    auto root = View::create(Rect(0, 0, 400, 300));
    auto panel = constrainedSubview(root);
    // The row keeps its mask translation, so it is fixed at (5, 7) in the panel, which is (55, 47)
    // in root coordinates.
    auto row = View::create(Rect(5, 7, 100, 20));  // held at its frame inside the panel
    panel->addSubview(row);
    auto label = constrainedSubview(row);
    LayoutConstraint::activate({
        panel->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 50),
        panel->topAnchor().constraintEqualTo(root->topAnchor(), 40),
        panel->widthAnchor().constraintEqualToConstant(200),
        panel->heightAnchor().constraintEqualToConstant(100),
        // Label edges bound to the root, two levels up, and to its own superview.
        label->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 60),
        label->trailingAnchor().constraintEqualTo(root->centerXAnchor()),
        label->topAnchor().constraintEqualTo(row->topAnchor(), 2),
        label->bottomAnchor().constraintEqualTo(panel->bottomAnchor()),
    });
    root->layoutIfNeeded();
    EXPECT_EQ(panel->frame(), Rect(50, 40, 200, 100));
    EXPECT_EQ(row->frame(), Rect(5, 7, 100, 20));
    // Leading at root x 60 is 60 - 55 = 5 in row coordinates, and trailing at the root centre 200
    // gives width 140. The top is the row top + 2, which is 2 in the row and 49 in the root. The
    // bottom at the panel bottom, 140, gives height 140 - 49 = 91.
    EXPECT_EQ(label->frame(), Rect(5, 2, 140, 91));
}

TEST(ConstraintLayoutTest, AlignmentInsetsLieOutsideTheAlignedRect) {
    auto root = View::create(Rect(0, 0, 300, 200));
    auto badge = ContentView::create({20, 10});
    badge->insets = {1, 2, 3, 4};  // top, left, bottom, right
    root->addSubview(badge);
    // Only the position is constrained; the 20 × 10 intrinsic size gives the size of the alignment
    // rect.
    LayoutConstraint::activate({badge->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                badge->topAnchor().constraintEqualTo(root->topAnchor(), 10)});
    root->layoutIfNeeded();
    // Constraints place the alignment rect at (0, 10), and the frame grows by the insets: x = 0 -
    // 2, y = 10 - 1, width 2 + 20 + 4 = 26, height 1 + 10 + 3 = 14.
    EXPECT_EQ(badge->frame(), Rect(-2, 9, 26, 14));
}

TEST(ConstraintLayoutTest, PrioritiesDecideBetweenOptionalConstraints) {
    auto root = View::create(Rect(0, 0, 300, 200));
    auto view = constrainedSubview(root);
    // Two optional widths conflict, 100 at low priority and 200 at high; the higher priority wins.
    auto low = view->widthAnchor().constraintEqualToConstant(100);
    auto high = view->widthAnchor().constraintEqualToConstant(200);
    low->setPriority(LayoutPriority::defaultLow);
    high->setPriority(LayoutPriority::defaultHigh);
    // Built now but left inactive until the fourth step turns it on.
    auto atMost = view->widthAnchor().constraintLessThanOrEqualToConstant(150);
    LayoutConstraint::activate({view->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                view->topAnchor().constraintEqualTo(root->topAnchor()),
                                view->heightAnchor().constraintEqualToConstant(10), low, high});
    // Each step changes one constraint and the next pass must reflect it. high gives 200. When
    // high drops to the fitting-size level, below low, the width is 100. Deactivating low leaves
    // only the weak high, so 200. The required ≤ 150 caps it at 150. Lowering its constant gives
    // 120. Removing it again gives 200.
    const std::vector<std::pair<std::function<void()>, double>> steps = {
        {[] {}, 200},
        {[&] { high->setPriority(LayoutPriority::fittingSizeLevel); }, 100},
        {[&] { low->setActive(false); }, 200},
        {[&] { atMost->setActive(true); }, 150},
        {[&] { atMost->setConstant(120); }, 120},
        {[&] { atMost->setActive(false); }, 200},
    };
    for (std::size_t step = 0; step < steps.size(); ++step) {
        steps[step].first();
        root->layoutIfNeeded();
        EXPECT_EQ(view->frame().size.width, steps[step].second) << "step " << step;
    }
}

TEST(ConstraintLayoutTest, IntrinsicSizeHoldsAtHuggingAndCompressionPriorities) {
    struct Case {
        const char* name;
        std::function<std::vector<ConstraintRef>(View& parent, ContentView& view)> constraints;
        double width;
    };
    // The cases straddle the view's horizontal priorities: a 760 squeeze beats compression
    // resistance but a 740 one doesn't, and a 240 stretch loses to hugging.
    const std::vector<Case> cases = {
        {"only placed: its own size",
         [](View& p, ContentView& v) {
             // With nothing else on the width, the intrinsic 80 is used.
             return std::vector{v.leadingAnchor().constraintEqualTo(p.leadingAnchor())};
         },
         80},
        {"stretched by required edges",
         [](View& p, ContentView& v) {
             // Required edges override the intrinsic size and stretch the view to the parent's
             // full 300.
             return std::vector{v.leadingAnchor().constraintEqualTo(p.leadingAnchor()),
                                v.trailingAnchor().constraintEqualTo(p.trailingAnchor())};
         },
         300},
        {"squeezed above its compression resistance",
         [](View& p, ContentView& v) {
             // 760 is above the compression resistance, so 50 wins over the intrinsic 80.
             auto squeeze = v.widthAnchor().constraintEqualToConstant(50);
             squeeze->setPriority(760);
             return std::vector{v.leadingAnchor().constraintEqualTo(p.leadingAnchor()), squeeze};
         },
         50},
        {"not squeezed below it",
         [](View& p, ContentView& v) {
             auto squeeze = v.widthAnchor().constraintEqualToConstant(50);
             // At 740 the squeeze loses, and the intrinsic 80 stands.
             squeeze->setPriority(740);
             return std::vector{v.leadingAnchor().constraintEqualTo(p.leadingAnchor()), squeeze};
         },
         80},
        {"not stretched below its hugging",
         [](View& p, ContentView& v) {
             auto stretch = v.trailingAnchor().constraintEqualTo(p.trailingAnchor());
             // 240 is below the hugging priority, so the view stays at 80 rather than reaching
             // 300.
             stretch->setPriority(240);
             return std::vector{v.leadingAnchor().constraintEqualTo(p.leadingAnchor()), stretch};
         },
         80},
    };
    for (const auto& [name, constraints, width] : cases) {
        auto parent = View::create(Rect(0, 0, 300, 200));
        auto view = ContentView::create({80, 20});
        parent->addSubview(view);
        LayoutConstraint::activate(constraints(*parent, *view));
        // No height is constrained; the intrinsic 20 supplies it, and this top constraint fixes y
        // at 0.
        view->topAnchor().constraintEqualTo(parent->topAnchor())->setActive(true);
        parent->layoutIfNeeded();
        EXPECT_EQ(view->frame(), Rect(0, 0, width, 20)) << name;
    }
}

TEST(ConstraintLayoutTest, TheViewThatHugsLessTakesTheSpareRoom) {
    // Both views start at hugging 250; raising one to 251 makes it keep its intrinsic width while
    // the other fills the 300 - 100 - 60 = 140 spare points.
    for (bool titleHugsMore : {true, false}) {
        auto row = View::create(Rect(0, 0, 300, 44));
        auto title = ContentView::create({100, 20});
        auto detail = ContentView::create({60, 20});
        row->addSubview(title);
        row->addSubview(detail);
        (titleHugsMore ? title : detail)
            ->setContentHuggingPriority(251, LayoutConstraintAxis::horizontal);
        // Axes that aren't changed keep the default priorities: vertical hugging 250 and
        // horizontal compression resistance 750.
        EXPECT_EQ(title->contentHuggingPriority(LayoutConstraintAxis::vertical), 250);
        EXPECT_EQ(title->contentCompressionResistancePriority(LayoutConstraintAxis::horizontal),
                  750);
        LayoutConstraint::activate({
            title->leadingAnchor().constraintEqualTo(row->leadingAnchor()),
            detail->leadingAnchor().constraintEqualTo(title->trailingAnchor()),
            detail->trailingAnchor().constraintEqualTo(row->trailingAnchor()),
            title->centerYAnchor().constraintEqualTo(row->centerYAnchor()),
            detail->centerYAnchor().constraintEqualTo(row->centerYAnchor()),
        });
        row->layoutIfNeeded();
        // Centred in the 44-high row, y = 22 - 10 = 12. When the title hugs more, detail gets 60 +
        // 140 = 200; otherwise the title gets 100 + 140 = 240.
        EXPECT_EQ(title->frame(), titleHugsMore ? Rect(0, 12, 100, 20) : Rect(0, 12, 240, 20));
        EXPECT_EQ(detail->frame(), titleHugsMore ? Rect(100, 12, 200, 20) : Rect(240, 12, 60, 20));
    }
}

TEST(ConstraintLayoutTest, ControlsHugTheirContentAndFollowItsChanges) {
    // Unlike ContentView's 250, these controls hug at 251 on both axes; the text field's vertical
    // hugging stays at 250.
    const std::vector<std::pair<const char*, ViewRef>> hugging = {
        {"label", uikit::Label::create()},
        {"button", uikit::Button::create()},
        {"image view", uikit::ImageView::create()}};
    for (const auto& [name, view] : hugging) {
        for (auto axis : {LayoutConstraintAxis::horizontal, LayoutConstraintAxis::vertical}) {
            EXPECT_EQ(view->contentHuggingPriority(axis), 251) << name;
            EXPECT_EQ(view->contentCompressionResistancePriority(axis), 750) << name;
        }
    }
    EXPECT_EQ(uikit::TextField::create()->contentHuggingPriority(LayoutConstraintAxis::vertical),
              250);

    auto root = View::create(Rect(0, 0, 300, 200));
    auto label = uikit::Label::create();
    auto field = uikit::TextField::create();
    // Only the position is constrained, so each control's size must come from its intrinsic
    // content size.
    for (const ViewRef& view : {ViewRef(label), ViewRef(field)}) {
        root->addSubview(view);
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        LayoutConstraint::activate({view->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                    view->topAnchor().constraintEqualTo(root->topAnchor())});
    }
    // Each change alters a content size through text, line count, font, border style or typed
    // text; the test never invalidates anything itself, yet each frame must follow.
    const std::vector<std::function<void()>> changes = {
        [&] {
            label->setText("Short");
            field->setPlaceholder("Search");
        },
        [&] {
            label->setText("A longer text\non two lines");
            label->setNumberOfLines(0);
            field->setBorderStyle(uikit::TextBorderStyle::roundedRect);
        },
        [&] {
            label->setFont(uikit::Font::systemFont(30));
            field->typeText("typed by the person");
        },
    };
    for (std::size_t step = 0; step < changes.size(); ++step) {
        changes[step]();
        root->layoutIfNeeded();
        EXPECT_EQ(label->frame().size, label->intrinsicContentSize()) << "step " << step;
        EXPECT_EQ(field->frame().size, field->intrinsicContentSize()) << "step " << step;
    }
}

TEST(ConstraintLayoutTest, ChangesReachTheNextLayoutPass) {
    auto root = View::create(Rect(0, 0, 300, 200));
    auto label = ContentView::create({80, 20});
    root->addSubview(label);
    auto leading = label->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 10);
    LayoutConstraint::activate({leading, label->topAnchor().constraintEqualTo(root->topAnchor())});
    root->layoutIfNeeded();
    ASSERT_EQ(label->frame(), Rect(10, 0, 80, 20));
    // The first pass ran layoutSubviews exactly once, at the laid-out size.
    ASSERT_EQ(label->laidOutAt, std::vector<Rect>{Rect(0, 0, 80, 20)});

    // In the last two steps, hugging at 299 loses to the 300 stretch, so trailing meets 300 and
    // width is 300 - (-5) = 305; shrinking the root to 200 wide then gives 200 + 5 = 205.
    const std::vector<std::tuple<const char*, std::function<void()>, Rect>> steps = {
        {"a held constraint's constant", [&] { leading->setConstant(-5); }, Rect(-5, 0, 80, 20)},
        {"the intrinsic size",
         [&] {
             // The intrinsic size is changed directly, so it is invalidated for the next pass to
             // read it.
             label->content = {120, 30};
             label->invalidateIntrinsicContentSize();
         },
         Rect(-5, 0, 120, 30)},
        {"the hugging priority",
         [&] {
             // A 300-priority stretch to the root's trailing edge loses to hugging at 301, so the
             // width stays 120.
             auto stretch = label->trailingAnchor().constraintEqualTo(root->trailingAnchor());
             stretch->setPriority(300);
             stretch->setActive(true);
             label->setContentHuggingPriority(301, LayoutConstraintAxis::horizontal);
         },
         Rect(-5, 0, 120, 30)},
        {"the hugging priority again",
         [&] { label->setContentHuggingPriority(299, LayoutConstraintAxis::horizontal); },
         Rect(-5, 0, 305, 30)},
        {"the superview's frame", [&] { root->setFrame(Rect(0, 0, 200, 100)); },
         Rect(-5, 0, 205, 30)},
    };
    // Each change is followed by a pass. laidOutAt.back() must equal the new bounds, whose origin
    // is always zero.
    for (const auto& [name, change, frame] : steps) {
        change();
        root->layoutIfNeeded();
        EXPECT_EQ(label->frame(), frame) << name;
        // layoutSubviews runs after the frames are set.
        EXPECT_EQ(label->laidOutAt.back(), Rect(0, 0, frame.size.width, frame.size.height)) << name;
    }
}

TEST(ConstraintLayoutTest, TranslatingTheAutoresizingMaskHoldsTheFrame) {
    auto root = View::create(Rect(0, 0, 300, 200));
    // Keeps mask translation, so autoresizing holds it at (10, 20, 30, 40) as a fixed anchor for
    // the follower.
    auto view = View::create(Rect(10, 20, 30, 40));
    root->addSubview(view);
    auto follower = constrainedSubview(root);
    LayoutConstraint::activate({follower->leadingAnchor().constraintEqualTo(view->trailingAnchor()),
                                follower->topAnchor().constraintEqualTo(view->topAnchor()),
                                follower->widthAnchor().constraintEqualTo(view->widthAnchor()),
                                follower->heightAnchor().constraintEqualTo(view->heightAnchor())});
    root->layoutIfNeeded();
    // The follower's leading edge is the view's trailing edge, 10 + 30 = 40, and it copies the top
    // and size.
    EXPECT_EQ(follower->frame(), Rect(40, 20, 30, 40));

    // Moving the centre to (100, 100) moves the frame to (85, 80); the follower follows to 85 + 30
    // = 115 and top 80.
    view->setCenter({100, 100});
    root->layoutIfNeeded();
    EXPECT_EQ(follower->frame(), Rect(115, 80, 30, 40));

    // Freed, the view is placed by constraints alone.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Once translation is off, the view needs its own full set of constraints; the follower then
    // sits at 0 + 5 with the 5 × 6 size.
    LayoutConstraint::activate({view->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                view->topAnchor().constraintEqualTo(root->topAnchor()),
                                view->widthAnchor().constraintEqualToConstant(5),
                                view->heightAnchor().constraintEqualToConstant(6)});
    root->layoutIfNeeded();
    EXPECT_EQ(view->frame(), Rect(0, 0, 5, 6));
    EXPECT_EQ(follower->frame(), Rect(5, 0, 5, 6));
}

TEST(ConstraintLayoutTest, DeactivatedConstraintsLeaveTheLayout) {
    auto root = View::create(Rect(0, 0, 300, 200));
    auto view = constrainedSubview(root);
    // Stays inactive until it is switched on after the placement constraints.
    auto wide = view->widthAnchor().constraintEqualToConstant(250);
    std::vector<ConstraintRef> placement = {
        view->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
        view->topAnchor().constraintEqualTo(root->topAnchor()),
        view->heightAnchor().constraintEqualToConstant(10)};
    LayoutConstraint::activate(placement);
    wide->setActive(true);
    root->layoutIfNeeded();
    EXPECT_EQ(view->frame().size.width, 250);

    wide->setActive(false);
    // wide was deactivated first, so the new required width of 90 doesn't conflict with it.
    view->widthAnchor().constraintEqualToConstant(90)->setActive(true);
    root->layoutIfNeeded();
    EXPECT_EQ(view->frame().size.width, 90);

    // Deactivated before the layout ever saw it.
    wide->setActive(true);
    // Activating then deactivating before any pass must leave no trace, so the width stays 90.
    wide->setActive(false);
    root->layoutIfNeeded();
    EXPECT_EQ(view->frame().size.width, 90);

    // Without any constraint the view keeps the frame it was last given.
    LayoutConstraint::deactivate(root->constraints());
    LayoutConstraint::deactivate(view->constraints());
    view->setFrame(Rect(1, 1, 1, 1));
    root->layoutIfNeeded();
    EXPECT_EQ(view->frame(), Rect(1, 1, 1, 1));
}

TEST(ConstraintLayoutTest, MovingAViewTakesItsOuterConstraintsAwayAndKeepsItsInnerOnes) {
    auto root = View::create(Rect(0, 0, 300, 200));
    auto card = constrainedSubview(root);
    auto icon = constrainedSubview(card);
    // These reach the root, so they are installed there; the icon's width against the root counts
    // as outer too.
    const std::vector<ConstraintRef> outer = {
        card->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 10),
        card->topAnchor().constraintEqualTo(root->topAnchor(), 10),
        icon->widthAnchor().constraintEqualTo(root->widthAnchor(), {.multiplier = 0.1})};
    // These involve only card and icon, so they are installed within the card's subtree.
    const std::vector<ConstraintRef> inner = {
        card->widthAnchor().constraintEqualToConstant(100),
        card->heightAnchor().constraintEqualToConstant(50),
        icon->leadingAnchor().constraintEqualTo(card->leadingAnchor(), 4),
        icon->centerYAnchor().constraintEqualTo(card->centerYAnchor()),
        icon->heightAnchor().constraintEqualToConstant(20)};
    LayoutConstraint::activate(outer);
    LayoutConstraint::activate(inner);
    root->layoutIfNeeded();
    EXPECT_EQ(card->frame(), Rect(10, 10, 100, 50));
    // The icon's width is 0.1 × 300 = 30; centred in the 50-high card, y = 25 - 10 = 15.
    EXPECT_EQ(icon->frame(), Rect(4, 15, 30, 20));

    auto other = View::create(Rect(0, 0, 80, 80));
    // Adding the card to another superview deactivates the constraints installed on its old
    // ancestor and keeps those inside its own subtree.
    other->addSubview(card);
    for (const auto& constraint : outer) {
        EXPECT_FALSE(constraint->isActive());
    }
    for (const auto& constraint : inner) {
        EXPECT_TRUE(constraint->isActive());
    }
    EXPECT_TRUE(root->constraints().empty());
    LayoutConstraint::activate(
        {card->trailingAnchor().constraintEqualTo(other->trailingAnchor()),
         card->bottomAnchor().constraintEqualTo(other->bottomAnchor()),
         icon->widthAnchor().constraintEqualTo(card->widthAnchor(), {.multiplier = 0.5})});
    other->layoutIfNeeded();
    // Trailing and bottom on 80 give x = 80 - 100 = -20 and y = 80 - 50 = 30; the icon's width is
    // 0.5 × 100 = 50.
    EXPECT_EQ(card->frame(), Rect(-20, 30, 100, 50));
    EXPECT_EQ(icon->frame(), Rect(4, 15, 50, 20));

    // Taken out of every tree, it lays itself out on its own.
    card->removeFromSuperview();
    // The card holds its own width and height, the icon's leading and centerY, and the icon's 0.5
    // width, five in all; the icon's height stays on the icon, and the constraints to other were
    // dropped when it left.
    EXPECT_EQ(card->constraints().size(), 5u);
    // The first one installed is the card's width, now 60, so the icon becomes 0.5 × 60 = 30 wide;
    // a view with no superview still lays out its own subtree.
    card->constraints()[0]->setConstant(60);
    card->layoutIfNeeded();
    EXPECT_EQ(icon->frame(), Rect(4, 15, 30, 20));

    // And back into a tree that has a layout of its own.
    auto wide = constrainedSubview(root);
    wide->widthAnchor().constraintEqualTo(root->widthAnchor())->setActive(true);
    root->layoutIfNeeded();
    root->addSubview(card);
    // Card height 10 centres the icon at 5, so its top is 5 - 10 = -5; the root's own constraint
    // on wide still solves to 300 alongside.
    card->constraints()[1]->setConstant(10);
    root->layoutIfNeeded();
    EXPECT_EQ(icon->frame(), Rect(4, -5, 30, 20));
    EXPECT_EQ(wide->frame().size.width, 300);
}

TEST(ConstraintLayoutTest, SubviewsKeptAliveOutliveTheirTreesLayout) {
    // The card keeps mask translation; root exists only inside the inner scope.
    auto card = View::create(Rect(0, 0, 100, 50));
    auto icon = constrainedSubview(card);
    {
        auto root = View::create(Rect(0, 0, 300, 200));
        root->addSubview(card);
        LayoutConstraint::activate({icon->leadingAnchor().constraintEqualTo(card->leadingAnchor()),
                                    icon->topAnchor().constraintEqualTo(card->topAnchor()),
                                    icon->widthAnchor().constraintEqualToConstant(10),
                                    icon->heightAnchor().constraintEqualTo(card->heightAnchor())});
        root->layoutIfNeeded();
        EXPECT_EQ(icon->frame(), Rect(0, 0, 10, 50));
    }
    // The root's destruction left the card without a superview.
    EXPECT_EQ(card->superview(), nullptr);
    // The icon's height equals the card's, so resizing the card alone carries through to the icon,
    // giving 70.
    card->setFrame(Rect(0, 0, 100, 70));
    card->layoutIfNeeded();
    EXPECT_EQ(icon->frame(), Rect(0, 0, 10, 70));
}

}  // namespace

TEST(ConstraintLayoutTest, TreesDroppedMidwayLeaveTheRestLayingOut) {
    auto root = View::create(Rect(0, 0, 300, 200));
    auto kept = constrainedSubview(root);
    LayoutConstraint::activate({kept->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
                                kept->topAnchor().constraintEqualTo(root->topAnchor()),
                                kept->widthAnchor().constraintEqualToConstant(10),
                                kept->heightAnchor().constraintEqualToConstant(10)});
    {
        // Waiting for a layout pass when it leaves and dies.
        auto dropped = constrainedSubview(root);
        auto inner = constrainedSubview(dropped);
        inner->widthAnchor().constraintEqualTo(dropped->widthAnchor())->setActive(true);
        // Installed on root and removed when dropped leaves it; the inner width constraint stays
        // on dropped and is destroyed with it.
        dropped->widthAnchor().constraintEqualTo(root->widthAnchor())->setActive(true);
        dropped->removeFromSuperview();
    }
    {
        // Laid out, then its whole tree dies while one constraint is waiting.
        auto other = View::create(Rect(0, 0, 50, 50));
        auto inner = constrainedSubview(other);
        inner->widthAnchor().constraintEqualTo(other->widthAnchor())->setActive(true);
        other->layoutIfNeeded();
        // Activated after other's pass, so it is still waiting when other joins and leaves root
        // and is then destroyed.
        inner->heightAnchor().constraintEqualToConstant(5)->setActive(true);
        root->addSubview(other);
        other->removeFromSuperview();
    }
    // Root's pass must skip both dead trees; root keeps only kept's leading and top, since its
    // width and height are on kept itself.
    root->layoutIfNeeded();
    EXPECT_EQ(kept->frame(), Rect(0, 0, 10, 10));
    EXPECT_EQ(root->constraints().size(), 2u);
}
