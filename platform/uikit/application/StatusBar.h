#pragma once

#include <memory>
#include <optional>
#include <string>

#include "uikit/controllers/ViewController.h"
#include "uikit/views/Screen.h"
#include "uikit/views/View.h"

namespace uikit {

class Window;

// The strip at the top of the screen with the time, the signal and the battery, drawn over
// the window. Light content is white, the other styles black.
class StatusBar : public View {
  public:
    static constexpr CGFloat height = Screen::statusBarHeight;

    // A bar across the window, in the style its screen asks for.
    static std::shared_ptr<StatusBar> create(const Window& window);

    StatusBarStyle style() const { return style_; }
    void setStyle(StatusBarStyle style);
    // The time shown, as "H:MM".
    const std::string& time() const { return time_; }
    void setTime(std::string time);
    // The time of day now, as the bar shows it.
    static std::string currentTime();

    // Every bar made after this shows that time instead of the clock's, so pictures of the
    // screen come out the same at any hour; none goes back to the clock. Main thread only.
    static void setFixedTime(std::optional<std::string> time);

    // The controller whose preferredStatusBarStyle applies: the one presented last (an alert
    // or action sheet leaves it to the screen beneath, which shows around it), and
    // within a navigation controller whose bar is hidden its top controller (a shown bar is
    // the navigation controller's own, and so is the style over it).
    static std::shared_ptr<ViewController> controllerForStyle(const Window& window);

    void drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) override;

  private:
    StatusBarStyle style_ = StatusBarStyle::defaultStyle;
    std::string time_;
};

}  // namespace uikit
