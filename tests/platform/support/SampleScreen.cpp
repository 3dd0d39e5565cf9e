/*
 * Builds a fixed layout problem for the constraint solver. Each view is four variables named from
 * its kind and creation index; add stores each constraint in order and returns it. The constructor
 * pins a root, then adds a header with a badge, a footer split into four tabs, and a stack of
 * cards below the header, each with an icon, title and subtitle. The indices of the header-height
 * and footer-bottom constraints, and each card's subtitle-height constraint, are recorded so they
 * can be found after construction.
 */
#include "platform/support/SampleScreen.h"

#include <string>

namespace testsupport {

using uikit::layout::Constraint;
using uikit::layout::Expression;
using uikit::layout::Relation;
using uikit::layout::Strength;
using uikit::layout::Variable;

namespace {

constexpr Relation equal = Relation::equal;
constexpr Relation atLeast = Relation::greaterThanOrEqual;

}  // namespace

SampleScreen::View SampleScreen::addView(const char* name) {
    // The creation index makes names unique per view: root0, header1, badge2, footer3 and tab4 to
    // tab7 come first, so the first card's variables start "card8.".
    std::string prefix = std::string(name) + std::to_string(views_.size()) + ".";
    views_.push_back(View{Variable(prefix + "left"), Variable(prefix + "top"),
                          Variable(prefix + "width"), Variable(prefix + "height")});
    return views_.back();
}

Constraint SampleScreen::add(const Expression& lhs, Relation relation, const Expression& rhs,
                             Strength strength) {
    constraints_.emplace_back(lhs, relation, rhs, strength);
    return constraints_.back();
}

SampleScreen::SampleScreen(int cards) {
    View root = addView("root");
    add(root.left, equal, 0);
    add(root.top, equal, 0);
    add(root.width, equal, 390);
    add(root.height, equal, 844);

    View header = addView("header");
    add(header.left, equal, root.left);
    add(header.right(), equal, root.right());
    add(header.top, equal, root.top + 47);
    // Taken just before the add, so it is the index the header-height constraint will have in
    // constraints_.
    headerHeight_ = constraints_.size();
    add(header.height, equal, 44);

    View badge = addView("badge");
    add(badge.right(), equal, header.right() - 16);
    add(badge.centerY(), equal, header.centerY());
    add(badge.width, equal, 24);
    add(badge.height, equal, 24);

    View footer = addView("footer");
    add(footer.left, equal, root.left);
    add(footer.right(), equal, root.right());
    footerBottom_ = constraints_.size();
    add(footer.bottom(), equal, root.bottom() - 34);
    add(footer.height, equal, 49);

    View previous = header;
    // previous starts as header but is not read for the first tab, which takes footer.left and a
    // quarter of footer.width. Each later tab starts at the previous tab's right and copies its
    // width, so the four share the footer equally.
    for (int index = 0; index < 4; ++index) {
        View item = addView("tab");
        add(item.left, equal, index == 0 ? Expression(footer.left) : previous.right());
        if (index == 0) {
            add(item.width, equal, footer.width / 4);
        } else {
            add(item.width, equal, previous.width);
        }
        add(item.top, equal, footer.top);
        add(item.bottom(), equal, footer.bottom());
        previous = item;
    }

    previous = header;
    for (int index = 0; index < cards; ++index) {
        View card = addView("card");
        View icon = addView("icon");
        View title = addView("title");
        View subtitle = addView("subtitle");

        add(card.left, equal, root.left + 16);
        add(card.right(), equal, root.right() - 16);
        add(card.top, equal, previous.bottom() + 12);
        // The content needs 12 + 20 + 4 + 32 + 12 = 80 points, more than the 72 asked at low
        // strength; this inequality lets the card grow to hold it.
        add(card.bottom(), atLeast, subtitle.bottom() + 12);
        add(card.height, equal, 72, Strength::defaultLow);

        add(icon.left, equal, card.left + 12);
        add(icon.centerY(), equal, card.centerY());
        add(icon.width, equal, 48);
        add(icon.height, equal, 48);

        add(title.left, equal, icon.right() + 12);
        add(title.top, equal, card.top + 12);
        // The title's right edge follows the subtitle's, which is tied to 12 points inside the
        // card.
        add(title.right(), equal, subtitle.right());
        add(title.height, equal, 20);

        add(subtitle.left, equal, title.left);
        add(subtitle.top, equal, title.bottom() + 4);
        add(subtitle.right(), equal, card.right() - 12);
        // Held at high strength rather than required, and kept in the card so it can be reached
        // later.
        Constraint subtitleHeight = add(subtitle.height, equal, 32, Strength::defaultHigh);

        cards_.push_back(Card{card, icon, title, subtitle, subtitleHeight});
        // The next card starts 12 points below this one.
        previous = card;
    }
}

}  // namespace testsupport
