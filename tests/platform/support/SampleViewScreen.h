#pragma once

#include <memory>
#include <vector>

#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/views/View.h"

namespace testsupport {

// The screen of SampleScreen built from views and anchors: a 390 x 844 root view holding a
// header bar (with a badge), a footer tab bar (with four equal tabs) and a column of cards,
// each card holding its icon, title and subtitle as subviews. The constraints are made
// inactive; activate() activates them all, for benchmarks that time it.
class SampleViewScreen {
  public:
    struct Card {
        std::shared_ptr<uikit::View> card;
        std::shared_ptr<uikit::View> icon;
        std::shared_ptr<uikit::View> title;
        std::shared_ptr<uikit::View> subtitle;
        std::shared_ptr<uikit::LayoutConstraint> subtitleHeight;
    };

    // 48 cards make 200 views.
    explicit SampleViewScreen(int cards = 48);

    void activate() const;

    const std::shared_ptr<uikit::View>& root() const { return root_; }
    const std::vector<std::shared_ptr<uikit::View>>& views() const { return views_; }
    const std::vector<std::shared_ptr<uikit::LayoutConstraint>>& constraints() const {
        return constraints_;
    }
    const std::vector<Card>& cards() const { return cards_; }
    const std::shared_ptr<uikit::LayoutConstraint>& headerHeight() const { return headerHeight_; }

  private:
    std::shared_ptr<uikit::View> addView(const std::shared_ptr<uikit::View>& superview);
    std::shared_ptr<uikit::LayoutConstraint> add(std::shared_ptr<uikit::LayoutConstraint> c,
                                                 float priority = uikit::LayoutPriority::required);

    std::shared_ptr<uikit::View> root_;
    std::vector<std::shared_ptr<uikit::View>> views_;
    std::vector<std::shared_ptr<uikit::LayoutConstraint>> constraints_;
    std::vector<Card> cards_;
    std::shared_ptr<uikit::LayoutConstraint> headerHeight_;
};

}  // namespace testsupport
