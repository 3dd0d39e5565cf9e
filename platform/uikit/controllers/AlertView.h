#pragma once

#include <memory>

#include "uikit/views/View.h"

namespace uikit {

class AlertController;

// An alert controller's view: the screen dimmed, and over it the card with the title, the
// message and one row per action (two actions side by side in an alert). An action sheet's
// card sits at the bottom with its cancel action apart below it. Actions show in the tint
// colour, a cancel action in a heavier weight, a destructive one in red. Subviews (a picker
// an action sheet carries) lie over the card.
class AlertView : public View {
  public:
    static std::shared_ptr<AlertView> create(const std::shared_ptr<AlertController>& alert);

    // Where the card (without an action sheet's cancel row) is drawn.
    Rect cardRect() const;
    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;

  private:
    std::weak_ptr<AlertController> alert_;
};

}  // namespace uikit
