/*
 * Turns one request line into a Reply: the line is parsed, a key window is required, and then the
 * request either becomes a wait (a condition and a timeout, which the server then watches) or is
 * carried out at once into an answer. Every RequestError thrown on the way becomes a failure
 * answer, {"ok": false, "error": message}, so the caller always gets a reply it can send. A
 * pointer input and a keyboard input persist across requests: the pointer is bound to the window
 * it was made for, and eventTime keeps event timestamps rising from one request to the next.
 */
#include "automation/CommandHandler.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

#include "automation/ElementTree.h"
#include "automation/Presentation.h"
#include "automation/RequestError.h"
#include "automation/Selector.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controls/TextField.h"
#include "uikit/views/Responder.h"

namespace automation {

using foundation::JSONValue;

namespace {

// A finger rests this long on a tap, and a drag reports its moves at the screen's rate.
constexpr double tapDuration = 0.08;
// Sixty moves per second of simulated time, one step apart in eventTime.
constexpr double dragStepInterval = 1.0 / 60;
// Caps the steps a drag may ask for, and so the number of events it can emit.
constexpr std::size_t maximumDragSteps = 1000;
// A wait longer than an hour is a mistake in the test, not a condition to wait for.
constexpr double maximumWaitTimeout = 3600;

// The point as two numbers, x then y, for answers that report where a touch went.
JSONValue pointJSON(coregraphics::Point point) {
    return {point.x, point.y};
}

// The field that keys and text go to: a RequestError when there is none.
std::shared_ptr<uikit::TextField> editedField() {
    // Only a TextField as first responder passes; type and key call this just for its checks.
    const auto responder = uikit::Responder::currentFirstResponder();
    if (!responder) {
        throw RequestError("Nothing is first responder: tap a text field first.");
    }
    auto field = std::dynamic_pointer_cast<uikit::TextField>(responder);
    if (!field) {
        throw RequestError("The first responder, " + responder->className() + ", takes no text.");
    }
    return field;
}

}  // namespace

// The clipboard goes to the keyboard input, which its copy, cut and paste keys use.
CommandHandler::CommandHandler(std::shared_ptr<uikit::Clipboard> clipboard)
    : keyboard_(std::move(clipboard)) {}

JSONValue CommandHandler::success() {
    return {{"ok", true}};
}

JSONValue CommandHandler::failure(const std::string& error) {
    return {{"ok", false}, {"error", error}};
}

CommandHandler::Reply CommandHandler::handle(const std::string& line) {
    Reply reply;
    try {
        const JSONValue object = Request::parse(line);
        const Request request(object);
        const std::string command = request.string("command");
        // Every command needs a key window, even type and key, which do not use it.
        const auto window = uikit::Window::keyWindow();
        if (!window) {
            throw RequestError("There is no key window.");
        }
        if (command == "wait") {
            auto condition = WaitCondition::from(request.nested("condition"));
            // The wait itself starts in the server, which sets its deadline from this timeout and
            // tests the condition after each loop pass.
            reply.timeout = request.number("timeout", 5, 0, maximumWaitTimeout);
            reply.wait = std::move(condition);
        } else {
            reply.answer = carryOut(command, window, request);
        }
    } catch (const RequestError& error) {
        reply.answer = failure(error.what());
    }
    return reply;
}

JSONValue CommandHandler::carryOut(const std::string& command,
                                   const std::shared_ptr<uikit::Window>& window,
                                   const Request& request) {
    if (command == "tree") {
        return tree(window);
    }
    if (command == "tap") {
        return tap(window, request);
    }
    if (command == "type") {
        return type(request);
    }
    if (command == "key") {
        return key(request);
    }
    if (command == "drag") {
        return drag(window, request);
    }
    if (command == "alertAction") {
        return alertAction(window, request);
    }
    if (command == "snapshot") {
        return snapshot(window, request);
    }
    // A command that matches no name above reaches this line and becomes a failure answer.
    throw RequestError("Unknown command " + Request::quote(command) + ".");
}

JSONValue CommandHandler::tree(const std::shared_ptr<uikit::Window>& window) const {
    const ElementTree elements(window);
    const Presentation presentation(*window);
    // The answer holds the element tree, the chain of presented controllers and any shown alert.
    JSONValue answer = success();
    answer["tree"] = elements.describe();
    answer["presented"] = presentation.describeChain();
    answer["alert"] = presentation.describeAlert();
    return answer;
}

CommandHandler::Point CommandHandler::elementCentre(const std::shared_ptr<uikit::Window>& window,
                                                    const Request& request) {
    const Selector selector = Selector::from(request);
    const ElementTree elements(window);
    const ElementTree::Element* element = elements.find(selector);
    if (element == nullptr) {
        throw RequestError("No element on screen matches " + selector.description() + ".");
    }
    const Point centre{element->visibleRect->midX(), element->visibleRect->midY()};
    // The touch goes where the window's hit test sends it. The element itself, a view
    // inside it, or (for an element that takes no touches) a view holding it is the
    // element being touched; anything else lies over it.
    const auto hit = window->hitTest(centre, nullptr);
    const auto& view = element->view;
    const bool reaches =
        hit && (hit == view || hit->isDescendantOfView(*view) || view->isDescendantOfView(*hit));
    if (!reaches) {
        // The element exists, but the touch at its centre would land on something lying over it.
        throw RequestError("covered");
    }
    return centre;
}

uikit::PointerInput& CommandHandler::pointer(const std::shared_ptr<uikit::Window>& window) {
    // A new input is made when none exists, or when the key window differs from the one it was
    // made for or that window is gone.
    if (!pointer_ || pointerWindow_.lock() != window) {
        pointer_ = std::make_unique<uikit::PointerInput>(window);
        pointerWindow_ = window;
    }
    return *pointer_;
}

// Each time is at least `after` past the previous one and never before the clock; for example,
// with now 100.00, previous 100.05 and after 0.08, the result is 100.13.
double CommandHandler::eventTime(double after) {
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    lastEventTime_ = std::max(now, lastEventTime_ + after);
    return lastEventTime_;
}

JSONValue CommandHandler::tap(const std::shared_ptr<uikit::Window>& window,
                              const Request& request) {
    const bool atPoint = request.has("point");
    if (atPoint && Selector::presentIn(request)) {
        throw RequestError("Tap either a \"point\" or an element, not both.");
    }
    const Point location = atPoint ? request.point("point") : elementCentre(window, request);
    uikit::PointerInput& input = pointer(window);
    // Down and up share one location, with at least tapDuration between them.
    input.buttonDown(location, eventTime(0.001));
    input.buttonUp(location, eventTime(tapDuration));
    JSONValue answer = success();
    answer["point"] = pointJSON(location);
    return answer;
}

JSONValue CommandHandler::drag(const std::shared_ptr<uikit::Window>& window,
                               const Request& request) {
    const bool fromPoint = request.has("from");
    if (fromPoint && Selector::presentIn(request)) {
        throw RequestError("Drag either from a \"from\" point or from an element, not both.");
    }
    const Point from = fromPoint ? request.point("from") : elementCentre(window, request);
    const Point to = request.point("to");
    // Defaults to 10 steps, with at most maximumDragSteps allowed.
    const std::size_t steps = request.count("steps", 10, 1, maximumDragSteps);
    uikit::PointerInput& input = pointer(window);
    input.buttonDown(from, eventTime(0.001));
    for (std::size_t step = 1; step <= steps; ++step) {
        // For example, with 4 steps the moves fall at 0.25, 0.5, 0.75 and 1 of the way, so the
        // last move lands exactly on `to`.
        const double share = static_cast<double>(step) / static_cast<double>(steps);
        input.moved({from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share},
                    eventTime(dragStepInterval));
    }
    // The button is released at `to`, one step interval after the last move.
    input.buttonUp(to, eventTime(dragStepInterval));
    JSONValue answer = success();
    answer["from"] = pointJSON(from);
    answer["to"] = pointJSON(to);
    return answer;
}

JSONValue CommandHandler::type(const Request& request) {
    const std::string text = request.string("text");
    editedField();
    keyboard_.insertText(text);
    return success();
}

JSONValue CommandHandler::key(const Request& request) {
    using Press = bool (uikit::KeyboardInput::*)();
    // Maps key names to member functions of KeyboardInput; being static, the map is built once.
    static const std::map<std::string, Press> keys{
        {"return", &uikit::KeyboardInput::pressReturn},
        {"backspace", &uikit::KeyboardInput::deleteBackward},
        {"left", &uikit::KeyboardInput::moveLeft},
        {"right", &uikit::KeyboardInput::moveRight},
        {"selectAll", &uikit::KeyboardInput::selectAll},
        {"copy", &uikit::KeyboardInput::copy},
        {"cut", &uikit::KeyboardInput::cut},
        {"paste", &uikit::KeyboardInput::paste},
    };
    const std::string name = request.string("key");
    const auto found = keys.find(name);
    if (found == keys.end()) {
        throw RequestError("Unknown key " + Request::quote(name) +
                           "; keys are return, backspace, left, right, selectAll, copy, cut "
                           "and paste.");
    }
    editedField();
    JSONValue answer = success();
    // False when the field refuses the key, as a secure field refuses copy.
    answer["handled"] = std::invoke(found->second, keyboard_);
    return answer;
}

JSONValue CommandHandler::alertAction(const std::shared_ptr<uikit::Window>& window,
                                      const Request& request) const {
    const std::string title = request.string("title");
    const auto alert = Presentation(*window).alert();
    if (!alert) {
        throw RequestError("No alert is shown.");
    }
    const auto action = alert->actionTitled(title);
    if (!action) {
        throw RequestError("The alert has no action titled " + Request::quote(title) + ".");
    }
    // An alert action that is found but disabled is reported as such, not as missing.
    if (!alert->chooseAction(action)) {
        throw RequestError("The action " + Request::quote(title) + " is disabled.");
    }
    return success();
}

JSONValue CommandHandler::snapshot(const std::shared_ptr<uikit::Window>& window,
                                   const Request& request) const {
    const std::string path = request.string("path");
    // An empty path is refused before the window is rendered, so no snapshot is taken for nothing.
    if (path.empty()) {
        throw RequestError("\"path\" must name a file.");
    }
    const coregraphics::Bitmap picture = uikit::snapshotView(*window);
    // The path is written as given, relative to the app's working directory when it is not
    // absolute.
    if (!picture.writePNG(path)) {
        throw RequestError("Could not write the picture to " + Request::quote(path) + ".");
    }
    JSONValue answer = success();
    answer["path"] = path;
    return answer;
}

}  // namespace automation
