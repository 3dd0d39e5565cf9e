#pragma once

#include <memory>
#include <string>

#include "automation/Request.h"
#include "automation/Selector.h"
#include "uikit/controllers/Window.h"

namespace automation {

// What a "wait" request waits for: a showing element (a selector), its absence ("gone"),
// an alert shown or not ("alert"), the class of the top presented controller ("presented")
// or the element that is first responder ("firstResponder").
class WaitCondition {
  public:
    // A RequestError when the object is none of these, or more than one.
    static WaitCondition from(const Request& condition);

    bool holds(const std::shared_ptr<uikit::Window>& window) const;

  private:
    enum class Kind { shows, gone, alert, presented, firstResponder };

    Kind kind_ = Kind::shows;
    Selector selector_;
    bool alert_ = false;
    std::string className_;
};

}  // namespace automation
