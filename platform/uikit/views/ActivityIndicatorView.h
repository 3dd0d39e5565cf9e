#pragma once

#include <memory>
#include <optional>

#include "uikit/views/View.h"

namespace uikit {

// Values as the platform numbers them.
enum class ActivityIndicatorStyle {
    whiteLarge = 0,
    white = 1,
    gray = 2,
    medium = 100,
    large = 101,
};

// A spinner that shows that work is under way. Made with a style, it takes that style's size
// (37 points square for the large styles, 20 for the others). While hidesWhenStopped is on
// (the default), a stopped indicator is hidden, so a new one starts hidden.
class ActivityIndicatorView : public View {
  public:
    using Style = ActivityIndicatorStyle;

    static std::shared_ptr<ActivityIndicatorView> create(Style style = Style::medium);

    Style style() const { return style_; }
    void setStyle(Style style) {
        style_ = style;
        setNeedsDisplay();
    }
    static coregraphics::Size sizeForStyle(Style style);

    bool isAnimating() const { return animating_; }
    void startAnimating();
    void stopAnimating();
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    // The colour set, else the style's: white for the white styles, gray for the others.
    Color color() const;
    // None goes back to the style's colour.
    void setColor(const std::optional<Color>& color) {
        color_ = color;
        setNeedsDisplay();
    }

    coregraphics::Size intrinsicContentSize() const override;
    // Eight spokes round the centre in the colour, fading behind the leading one.
    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;

    static foundation::ClassInfo describeClass();

  protected:
    void initWithFrame(const Rect& frame) override;
    bool initWithCoder(const foundation::Coder& coder) override;

  private:
    void updateHidden();

    Style style_ = Style::medium;
    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    std::optional<Color> color_;
};

}  // namespace uikit
