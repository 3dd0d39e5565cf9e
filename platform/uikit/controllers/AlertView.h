#pragma once

#include <memory>
#include <vector>

#include "uikit/controllers/AlertAction.h"
#include "uikit/views/View.h"

namespace uikit {

class AlertController;

// An alert controller's view: the screen dimmed, and over it the card with the title, the
// message and one row per action (two actions side by side in an alert). An action sheet's
// card sits at the bottom with its cancel action apart below it. Actions show in the tint
// colour, a cancel action in a heavier weight, a destructive one in red.
//
// Subviews (a picker an action sheet carries) lie in the card, above its title: the card
// makes room for them, and the view's coordinates start at the card's top (its bounds origin
// is shifted), so what is pinned to the view's top is pinned to the card's, as code written
// for the platform's alerts expects. Across, an action sheet's card spans the view less a
// margin on either side, so what is pinned to the view's sides with that margin spans it.
class AlertView : public View {
  public:
    static std::shared_ptr<AlertView> create(const std::shared_ptr<AlertController>& alert);

    // Where the card (without an action sheet's cancel row) is drawn, in bounds coordinates.
    Rect cardRect() const;
    // The action whose row (or an action sheet's cancel row) holds the point, in bounds
    // coordinates; null between rows and outside the card.
    std::shared_ptr<AlertAction> actionAt(Point point) const;

    // A finger lifted on the row it went down on chooses that action; the row shows pressed
    // meanwhile.
    void touchesBegan(const Touches& touches, const Event* event) override;
    void touchesMoved(const Touches& touches, const Event* event) override;
    void touchesEnded(const Touches& touches, const Event* event) override;
    void touchesCancelled(const Touches& touches, const Event* event) override;

    void layoutSubviews() override;
    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;

  private:
    struct ActionRow {
        std::shared_ptr<AlertAction> action;
        Rect rect;
    };
    // Every action's row, in bounds coordinates, the cancel row of a sheet last.
    std::vector<ActionRow> actionRows() const;
    // The card in the view's frame space (as if the bounds were not shifted).
    Rect cardFrame() const;
    // The height the subviews take at the top of the card.
    CGFloat contentHeight() const;

    std::weak_ptr<AlertController> alert_;
    std::shared_ptr<AlertAction> pressed_;
};

}  // namespace uikit
