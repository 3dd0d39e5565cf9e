#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/controllers/AlertAction.h"
#include "uikit/controllers/ViewController.h"

namespace uikit {

// An alert or action sheet: a title, a message and its actions, presented by a controller.
// Its view takes added subviews (an action sheet may carry a picker).
class AlertController : public ViewController {
  public:
    enum class Style { actionSheet = 0, alert = 1 };

    static std::shared_ptr<AlertController> create(std::optional<std::string> title,
                                                   std::optional<std::string> message,
                                                   Style preferredStyle);

    const std::optional<std::string>& alertTitle() const { return title_; }
    const std::optional<std::string>& message() const { return message_; }
    Style preferredStyle() const { return preferredStyle_; }
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    void addAction(std::shared_ptr<AlertAction> action);
    // The first action with the title, or null.
    std::shared_ptr<AlertAction> actionTitled(const std::string& title) const;

    // What a tap on the action does: the alert is dismissed, then the action's handler runs.
    // False (and nothing happens) when the action is not this alert's or is disabled.
    bool chooseAction(const std::shared_ptr<AlertAction>& action);
    bool chooseAction(const std::string& title);

    static foundation::ClassInfo describeClass();

  protected:
    // The alert's view draws its card (see AlertView).
    void loadView() override;

  private:
    std::optional<std::string> title_;
    std::optional<std::string> message_;
    Style preferredStyle_ = Style::alert;
    std::vector<std::shared_ptr<AlertAction>> actions_;
};

}  // namespace uikit
