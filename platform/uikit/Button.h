#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "uikit/Control.h"

namespace uikit {

// A control that shows a title for each state and sends its actions when tapped.
class Button : public Control {
  public:
    static std::shared_ptr<Button> create(const coregraphics::Rect& frame = {});

    // The title set for the state, else the one for the normal state.
    std::optional<std::string> titleForState(unsigned state) const;
    void setTitle(const std::optional<std::string>& title, unsigned state);
    // The title shown now, for the button's current state.
    std::optional<std::string> currentTitle() const { return titleForState(this->state()); }

    static foundation::ClassInfo describeClass();

  private:
    std::map<unsigned, std::string> titles_;
};

}  // namespace uikit
