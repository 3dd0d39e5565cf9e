#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/objects/Object.h"

namespace uikit {

// One button of an alert: a title, a style and what happens when it is chosen.
class AlertAction : public foundation::Object {
  public:
    enum class Style { defaultStyle = 0, cancel = 1, destructive = 2 };
    using Handler = std::function<void(AlertAction&)>;

    static std::shared_ptr<AlertAction> create(std::string title, Style style,
                                               Handler handler = nullptr);

    const std::string& title() const { return title_; }
    Style style() const { return style_; }
    const Handler& handler() const { return handler_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

  private:
    std::string title_;
    Style style_ = Style::defaultStyle;
    Handler handler_;
    bool enabled_ = true;
};

}  // namespace uikit
