#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/controllers/BackButton.h"
#include "uikit/controllers/BarStyle.h"
#include "uikit/views/View.h"

namespace uikit {

// The bar across the top of a navigation controller: under the status bar's strip, a row
// barHeight points tall with the top controller's title in the middle and, when there is a
// controller to go back to, the back button at the leading end in the tint colour. A light
// bar with a dark hairline along its bottom, or in the black style a dark bar with a light
// hairline, a white title and a lighter tint. The bar knows nothing of controllers: whoever
// owns it says what it shows and acts on the back button's touchUpInside.
class NavigationBar : public View {
  public:
    static constexpr CGFloat barHeight = 44;

    static std::shared_ptr<NavigationBar> create();

    // The strip above the row, left for the status bar.
    CGFloat topInset() const { return topInset_; }
    void setTopInset(CGFloat inset);
    // The whole height: the strip and the row.
    CGFloat height() const { return topInset_ + barHeight; }

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    // The back button's title; none hides the button.
    std::optional<std::string> backTitle() const;
    void setBackTitle(const std::optional<std::string>& title);
    const std::shared_ptr<BackButton>& backButton() const { return backButton_; }

    BarStyle barStyle() const { return barStyle_; }
    // Also gives the back button the style's tint.
    void setBarStyle(BarStyle style);
    const Color& tintColor() const { return tintColor_; }
    void setTintColor(const Color& color);

    // The row under the strip, in the bar's coordinates.
    Rect rowRect() const;

    void layoutSubviews() override;
    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;

  protected:
    void initWithFrame(const Rect& frame) override;

  private:
    CGFloat topInset_ = 0;
    std::optional<std::string> title_;
    BarStyle barStyle_ = BarStyle::defaultStyle;
    Color tintColor_;
    std::shared_ptr<BackButton> backButton_;
};

}  // namespace uikit
