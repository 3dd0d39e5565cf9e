#pragma once

#include <memory>

#include "uikit/controls/Button.h"

namespace uikit {

// The button at the leading end of a navigation bar: a chevron pointing back, then the title,
// both in the title colour (dimmed while pressed, as every button's title is). It is at least
// minimumSide points a side, so a finger finds it.
class BackButton : public Button {
  public:
    static constexpr CGFloat minimumSide = 44;

    static std::shared_ptr<BackButton> create(const coregraphics::Rect& frame = {});

    // The chevron's width and the gap after it come before the title.
    coregraphics::Size intrinsicContentSize() const override;
    void layoutSubviews() override;
    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;
    void setHighlighted(bool highlighted) override;
    void setEnabled(bool enabled) override;
};

}  // namespace uikit
