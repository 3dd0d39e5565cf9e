/*
 * Builds the SampleScreen layout out of real views and anchor constraints, so benchmarks can time
 * activation as apps use it. The constructor creates the root, then the header and its badge, the
 * footer and its four tabs, then the cards top to bottom. addView hangs each view under its
 * superview and records it; add gives each constraint its priority and records it inactive. Cards
 * chain through `previous`, so each card's top follows the view above it. Nothing is laid out or
 * activated until activate() runs, and `cards()` and `headerHeight()` hand back the views and
 * constraints that tests change between solves.
 */
#include "platform/support/SampleViewScreen.h"

namespace testsupport {

using uikit::LayoutConstraint;
using uikit::LayoutPriority;
using uikit::View;

// Turning off autoresizing translation keeps the new view's frame from adding constraints of its
// own beside the ones built here; views_ grows in creation order, after the root.
std::shared_ptr<View> SampleViewScreen::addView(const std::shared_ptr<View>& superview) {
    auto view = View::create();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    superview->addSubview(view);
    views_.push_back(view);
    return view;
}

// The priority is set before the constraint is stored and returned, so callers that keep it, such
// as headerHeight_ and each card's subtitleHeight, hold the same object that activate() will turn
// on.
std::shared_ptr<LayoutConstraint> SampleViewScreen::add(std::shared_ptr<LayoutConstraint> c,
                                                        float priority) {
    c->setPriority(priority);
    constraints_.push_back(c);
    return c;
}

SampleViewScreen::SampleViewScreen(int cards) {
    // The root is made with a fixed frame and never passes through addView, so it keeps no
    // superview and stays first in views_.
    root_ = View::create(coregraphics::Rect(0, 0, 390, 844));
    views_.push_back(root_);
    const auto& root = root_;

    auto header = addView(root);
    add(header->leftAnchor().constraintEqualTo(root->leftAnchor()));
    add(header->rightAnchor().constraintEqualTo(root->rightAnchor()));
    // Header top is root top + 47 and its height is 44, so the header ends at 91 and the first
    // card starts at 91 + 12 = 103.
    add(header->topAnchor().constraintEqualTo(root->topAnchor(), 47));
    headerHeight_ = add(header->heightAnchor().constraintEqualToConstant(44));

    auto badge = addView(header);
    add(badge->rightAnchor().constraintEqualTo(header->rightAnchor(), -16));
    add(badge->centerYAnchor().constraintEqualTo(header->centerYAnchor()));
    add(badge->widthAnchor().constraintEqualToConstant(24));
    add(badge->heightAnchor().constraintEqualToConstant(24));

    auto footer = addView(root);
    add(footer->leftAnchor().constraintEqualTo(root->leftAnchor()));
    add(footer->rightAnchor().constraintEqualTo(root->rightAnchor()));
    // The footer bottom sits at 844 - 34 = 810, so with height 49 its top is at 761.
    add(footer->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -34));
    add(footer->heightAnchor().constraintEqualToConstant(49));

    std::shared_ptr<View> previous;
    for (int index = 0; index < 4; ++index) {
        auto tab = addView(footer);
        if (index == 0) {
            add(tab->leftAnchor().constraintEqualTo(footer->leftAnchor()));
            // Only the first tab is sized from the footer: 390 * 0.25 = 97.5 points; each later
            // tab copies the width of the one before and starts at its right edge, so four tabs
            // fill the footer exactly.
            add(tab->widthAnchor().constraintEqualTo(footer->widthAnchor(), {.multiplier = 0.25}));
        } else {
            add(tab->leftAnchor().constraintEqualTo(previous->rightAnchor()));
            add(tab->widthAnchor().constraintEqualTo(previous->widthAnchor()));
        }
        add(tab->topAnchor().constraintEqualTo(footer->topAnchor()));
        add(tab->bottomAnchor().constraintEqualTo(footer->bottomAnchor()));
        previous = tab;
    }

    // Cards start below the header, and each later card chains to the card before it.
    previous = header;
    for (int index = 0; index < cards; ++index) {
        auto card = addView(root);
        auto icon = addView(card);
        auto title = addView(card);
        auto subtitle = addView(card);

        add(card->leftAnchor().constraintEqualTo(root->leftAnchor(), 16));
        add(card->rightAnchor().constraintEqualTo(root->rightAnchor(), -16));
        // Each card's left and right insets of 16 leave it 358 points wide.
        add(card->topAnchor().constraintEqualTo(previous->bottomAnchor(), 12));
        // The card must reach 12 points past the subtitle's bottom. Title top at card top + 12,
        // title height 20, gap 4 and subtitle height 32 put the subtitle's bottom at card top +
        // 68, so the card needs at least 80 points, which overrides the compact 72 asked for at
        // low priority.
        add(card->bottomAnchor().constraintGreaterThanOrEqualTo(subtitle->bottomAnchor(), 12));
        add(card->heightAnchor().constraintEqualToConstant(72), LayoutPriority::defaultLow);

        add(icon->leftAnchor().constraintEqualTo(card->leftAnchor(), 12));
        add(icon->centerYAnchor().constraintEqualTo(card->centerYAnchor()));
        add(icon->widthAnchor().constraintEqualToConstant(48));
        add(icon->heightAnchor().constraintEqualToConstant(48));

        // The title starts at card left + 12 + 48 + 12 = 72; it shares the subtitle's right edge
        // at card right - 12, which makes both 358 - 72 - 12 = 274 points wide.
        add(title->leftAnchor().constraintEqualTo(icon->rightAnchor(), 12));
        add(title->topAnchor().constraintEqualTo(card->topAnchor(), 12));
        add(title->rightAnchor().constraintEqualTo(subtitle->rightAnchor()));
        add(title->heightAnchor().constraintEqualToConstant(20));

        add(subtitle->leftAnchor().constraintEqualTo(title->leftAnchor()));
        add(subtitle->topAnchor().constraintEqualTo(title->bottomAnchor(), 4));
        add(subtitle->rightAnchor().constraintEqualTo(card->rightAnchor(), -12));
        auto subtitleHeight = add(subtitle->heightAnchor().constraintEqualToConstant(32),
                                  LayoutPriority::defaultHigh);

        // The subtitle height constraint is kept so tests can change the content height that
        // drives the card's size.
        cards_.push_back(Card{card, icon, title, subtitle, subtitleHeight});
        previous = card;
    }
}

// Every recorded constraint is activated in a single call, in the order it was added.
void SampleViewScreen::activate() const {
    LayoutConstraint::activate(constraints_);
}

}  // namespace testsupport
