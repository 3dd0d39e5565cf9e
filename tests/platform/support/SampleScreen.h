#pragma once

#include <cstddef>
#include <vector>

#include "uikit/constraints/solver/Constraint.h"
#include "uikit/constraints/solver/Expression.h"
#include "uikit/constraints/solver/Variable.h"

namespace testsupport {

// A phone screen constrained as apps constrain theirs, for solver tests and benchmarks: a
// 390 x 844 root view with a header bar (and a badge on it), a column of cards below the
// header (each with an icon, a title and a subtitle, its height set by its content), and a
// footer tab bar with four equal items. Constraints pin edges to neighbours and the root,
// fix sizes, and use priorities: the subtitle's height is wanted at 750, the card's compact
// height at 250 and overruled by its content.
class SampleScreen {
  public:
    struct View {
        uikit::layout::Variable left;
        uikit::layout::Variable top;
        uikit::layout::Variable width;
        uikit::layout::Variable height;

        uikit::layout::Expression right() const { return left + width; }
        uikit::layout::Expression bottom() const { return top + height; }
        uikit::layout::Expression centerY() const { return top + height / 2; }
    };

    struct Card {
        View card;
        View icon;
        View title;
        View subtitle;
        uikit::layout::Constraint subtitleHeight;
    };

    // 48 cards make 200 views.
    explicit SampleScreen(int cards = 48);

    const std::vector<uikit::layout::Constraint>& constraints() const { return constraints_; }
    const std::vector<View>& views() const { return views_; }
    const std::vector<Card>& cards() const { return cards_; }
    // header.height == 44: every card below moves with it.
    const uikit::layout::Constraint& headerHeight() const { return constraints_[headerHeight_]; }
    // footer.bottom == root.bottom - 34
    const uikit::layout::Constraint& footerBottom() const { return constraints_[footerBottom_]; }

  private:
    View addView(const char* name);
    uikit::layout::Constraint add(
        const uikit::layout::Expression& lhs, uikit::layout::Relation relation,
        const uikit::layout::Expression& rhs,
        uikit::layout::Strength strength = uikit::layout::Strength::required);

    std::vector<uikit::layout::Constraint> constraints_;
    std::vector<View> views_;
    std::vector<Card> cards_;
    std::size_t headerHeight_ = 0;
    std::size_t footerBottom_ = 0;
};

}  // namespace testsupport
