// Any bytes as lines to the automation channel, each carried out on a small screen (a
// button that presents an alert, a field, a label, a hidden view) as the server carries it
// out: every line gets an answer object, "ok" true or false with an error sentence, and
// nothing else happens to the process. A wait's condition is checked once; a snapshot goes
// to a file of the fuzzer's own, whatever path the line names.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "automation/CommandHandler.h"
#include "automation/MemoryClipboard.h"
#include "foundation/json/JSONValue.h"
#include "uikit/RegisterClasses.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/Button.h"
#include "uikit/controls/TextField.h"
#include "uikit/text/Label.h"

namespace {

using coregraphics::Rect;
using foundation::JSONValue;

// Enough lines for a tap, some typing and a wait; more only slow each run down.
constexpr int maximumLines = 32;

std::shared_ptr<uikit::Window> makeScreen() {
    auto window = uikit::Window::create(Rect(0, 0, 200, 200));
    auto root = uikit::ViewController::create();
    auto button = uikit::Button::create(Rect(10, 10, 80, 30));
    button->setTitle("Go", uikit::ControlState::normal);
    button->setAccessibilityIdentifier("go");
    std::weak_ptr<uikit::ViewController> presenter = root;
    button->addAction(
        [presenter](uikit::Control&) {
            auto alert = uikit::AlertController::create("Error", "Try again",
                                                        uikit::AlertController::Style::alert);
            alert->addAction(
                uikit::AlertAction::create("cancell", uikit::AlertAction::Style::cancel));
            alert->addAction(
                uikit::AlertAction::create("OK", uikit::AlertAction::Style::defaultStyle));
            if (auto root = presenter.lock()) {
                root->present(alert, true, nullptr);
            }
        },
        uikit::touchUpInside);
    auto field = uikit::TextField::create(Rect(10, 50, 180, 30));
    field->setAccessibilityIdentifier("field");
    field->setPlaceholder("Email");
    auto label = uikit::Label::create(Rect(10, 90, 180, 20));
    label->setText("Hello");
    auto hidden = uikit::View::create(Rect(10, 120, 50, 50));
    hidden->setAccessibilityIdentifier("hidden");
    hidden->setHidden(true);
    for (const auto& view :
         {std::shared_ptr<uikit::View>(button), std::shared_ptr<uikit::View>(field),
          std::shared_ptr<uikit::View>(label), hidden}) {
        root->view()->addSubview(view);
    }
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    return window;
}

const std::filesystem::path& picturePath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("fenwo-fuzz-automation-" + std::to_string(::getpid()) + ".png");
    return path;
}

// The line with any snapshot's path replaced by the fuzzer's own file.
std::string confined(const std::string& line) {
    JSONValue request = JSONValue::parse(line, nullptr, false);
    if (!request.is_object() || !request.contains("command") || request["command"] != "snapshot" ||
        !request.contains("path") || !request["path"].is_string()) {
        return line;
    }
    request["path"] = picturePath().string();
    return request.dump();
}

void checkAnswer(const JSONValue& answer) {
    const bool ok = answer.is_object() && answer.contains("ok") && answer["ok"].is_boolean();
    const bool explained =
        ok && (answer["ok"] == true || (answer.contains("error") && answer["error"].is_string() &&
                                        !answer["error"].get<std::string>().empty()));
    if (!explained) {
        std::abort();
    }
    // The server writes every answer this way; it must not throw.
    (void)answer.dump(-1, ' ', false, JSONValue::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        uikit::registerClasses();
        return true;
    }();
    (void)registered;
    const auto window = makeScreen();
    automation::CommandHandler handler(std::make_shared<automation::MemoryClipboard>());
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (int count = 0; count < maximumLines && !bytes.empty(); ++count) {
        const auto end = bytes.find('\n');
        const std::string line(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        auto reply = handler.handle(confined(line));
        if (reply.wait) {
            (void)reply.wait->holds(window);
        } else {
            checkAnswer(reply.answer);
        }
    }
    if (auto responder = uikit::Responder::currentFirstResponder()) {
        responder->resignFirstResponder();
    }
    std::error_code ignored;
    std::filesystem::remove(picturePath(), ignored);
    return 0;
}
