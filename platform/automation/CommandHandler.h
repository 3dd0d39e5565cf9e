#pragma once

#include <memory>
#include <optional>
#include <string>

#include "automation/Request.h"
#include "automation/WaitCondition.h"
#include "coregraphics/Geometry.h"
#include "foundation/json/JSONValue.h"
#include "uikit/controllers/Window.h"
#include "uikit/input/Clipboard.h"
#include "uikit/input/KeyboardInput.h"
#include "uikit/input/PointerInput.h"

namespace automation {

// Carries out the channel's requests on the key window, on the main thread. Taps and drags
// go through uikit::PointerInput and typing through uikit::KeyboardInput, the classes a
// window's mouse and keyboard feed, so a tap here is the tap a person makes.
class CommandHandler {
  public:
    explicit CommandHandler(std::shared_ptr<uikit::Clipboard> clipboard);

    // What a request line comes to: an answer now, or a condition whose answer comes when
    // it holds or the timeout (seconds) passes.
    struct Reply {
        foundation::JSONValue answer;
        std::optional<WaitCondition> wait;
        double timeout = 0;
    };
    // Never throws for what the line holds: anything wrong with it is an error answer.
    Reply handle(const std::string& line);

    static foundation::JSONValue success();
    static foundation::JSONValue failure(const std::string& error);

  private:
    using Point = coregraphics::Point;

    // Every command but "wait"; a RequestError for an unknown one.
    foundation::JSONValue carryOut(const std::string& command,
                                   const std::shared_ptr<uikit::Window>& window,
                                   const Request& request);
    foundation::JSONValue tree(const std::shared_ptr<uikit::Window>& window) const;
    foundation::JSONValue tap(const std::shared_ptr<uikit::Window>& window, const Request& request);
    foundation::JSONValue type(const Request& request);
    foundation::JSONValue key(const Request& request);
    foundation::JSONValue drag(const std::shared_ptr<uikit::Window>& window,
                               const Request& request);
    foundation::JSONValue alertAction(const std::shared_ptr<uikit::Window>& window,
                                      const Request& request) const;
    foundation::JSONValue snapshot(const std::shared_ptr<uikit::Window>& window,
                                   const Request& request) const;

    // The centre of the showing part of the element the request's selector picks. A
    // RequestError when there is none, or when a touch there would reach another view.
    static Point elementCentre(const std::shared_ptr<uikit::Window>& window,
                               const Request& request);
    // The pointer of the window, made anew when the key window changes.
    uikit::PointerInput& pointer(const std::shared_ptr<uikit::Window>& window);
    // Event times in seconds on the monotonic clock, never going back: a drag's steps run
    // ahead of the clock, and the next touch starts after them.
    double eventTime(double after);

    std::weak_ptr<uikit::Window> pointerWindow_;
    std::unique_ptr<uikit::PointerInput> pointer_;
    uikit::KeyboardInput keyboard_;
    double lastEventTime_ = 0;
};

}  // namespace automation
