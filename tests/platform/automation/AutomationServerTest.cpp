/*
 * Tests the automation server over its Unix socket. The fixture builds a small window on this
 * thread and starts listening. Each request's client runs on a thread of its own while this thread
 * runs the run loop until the client finishes, because the app's side runs on that loop. Requests
 * go through AutomationClient, or through RawConnection when a line must be malformed, split or
 * sent behind another. The tests cover the tree, taps and selectors, covering, typing, alerts,
 * waits, drags, snapshots, error answers, the connection's life and the socket file.
 */
#include "automation/AutomationServer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "automation/client/AutomationClient.h"
#include "dispatch/MainQueue.h"
#include "dispatch/RunLoop.h"
#include "platform/support/ScopedEnvironment.h"
#include "platform/support/TemporaryDirectory.h"
#include "uikit/RegisterClasses.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/Button.h"
#include "uikit/controls/TextField.h"
#include "uikit/text/Label.h"
#include "uikit/views/Color.h"
#include "uikit/views/Event.h"
#include "uikit/views/Image.h"
#include "uikit/views/Touch.h"

namespace {

using automation::AutomationClient;
using automation::AutomationServer;
using coregraphics::Point;
using coregraphics::Rect;
using nlohmann::json;
using uikit::View;
using Clock = std::chrono::steady_clock;

// Records the touches that reach it, in window points, with their times.
class TouchRecorder : public View {
  public:
    struct Step {
        std::string phase;
        Point location;
        double time;
    };
    std::vector<Step> steps;

    void touchesBegan(const Touches& t, const uikit::Event* e) override { note("began", t, e); }
    void touchesMoved(const Touches& t, const uikit::Event* e) override { note("moved", t, e); }
    void touchesEnded(const Touches& t, const uikit::Event* e) override { note("ended", t, e); }

  private:
    void note(const char* phase, const Touches& touches, const uikit::Event* event) {
        // Only the first touch is noted. Passing nullptr gives its location in window points, and
        // the event's timestamp lets the drag test check that times rise.
        steps.push_back({phase, touches.front()->locationInView(nullptr), event->timestamp()});
    }
};

// The first node of the tree (depth first) with the identifier; null when there is none.
const json* node(const json& tree, const std::string& identifier) {
    // The search runs depth first, parent before children, and returns the first match. Hidden
    // nodes are searched too, so tests can read the marks on views that do not show.
    if (tree["identifier"] == identifier) {
        return &tree;
    }
    for (const auto& child : tree["children"]) {
        if (const json* found = node(child, identifier)) {
            return found;
        }
    }
    return nullptr;
}

// A socket written byte by byte as the test says, for what a client library never sends.
class RawConnection {
  public:
    explicit RawConnection(const std::filesystem::path& path) {
        // SOCK_CLOEXEC keeps the descriptor from leaking into any child process.
        descriptor_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        if (::connect(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            throw std::runtime_error("connect failed");
        }
    }
    ~RawConnection() { ::close(descriptor_); }
    // False when the app did not take them all (it may drop a client before the end).
    bool write(const std::string& bytes) const {
        // MSG_NOSIGNAL makes a write to a connection the app has closed fail with an error instead
        // of raising SIGPIPE in the test. A short write also counts as false.
        return ::send(descriptor_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Sends end of file to the app while this side can still read its answers.
    void closeWriting() const { ::shutdown(descriptor_, SHUT_WR); }
    // The next answer line; empty when the app closed the connection first.
    std::string readLine() {
        for (;;) {
            // Lines already buffered are returned first, so two answers that arrived in one recv
            // are handed out one per call.
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            char chunk[4096];
            const ssize_t n = ::recv(descriptor_, chunk, sizeof(chunk), 0);
            // Both an orderly close (0) and an error (-1) give "".
            if (n <= 0) {
                return "";
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

  private:
    int descriptor_;
    std::string buffer_;
};

// A window (390 x 844, white) with a button, a field, a secure field, a label, and views
// that do not show: hidden, transparent, outside the window, and inside a hidden panel.
// The app's side runs on this thread's run loop; clients run on threads of their own.
class AutomationServerTest : public ::testing::Test {
  protected:
    testsupport::TemporaryDirectory directory;
    // Declared after directory, and members start in declaration order, so directory.path() exists
    // here.
    std::filesystem::path socketPath = directory.path() / "automation.sock";
    std::shared_ptr<uikit::Window> window = uikit::Window::create(Rect(0, 0, 390, 844));
    std::shared_ptr<uikit::ViewController> root = uikit::ViewController::create();
    std::shared_ptr<uikit::Button> greet = uikit::Button::create(Rect(20, 120, 150, 44));
    std::shared_ptr<uikit::TextField> name = uikit::TextField::create(Rect(20, 200, 300, 40));
    std::shared_ptr<uikit::TextField> secret = uikit::TextField::create(Rect(20, 260, 300, 40));
    std::shared_ptr<uikit::Label> title = uikit::Label::create(Rect(20, 60, 200, 30));
    int greetings = 0;
    std::shared_ptr<AutomationServer> server;

    void SetUp() override {
        // Without this the tree would not report the platform names the tests expect, such as
        // "UIWindow" and "UIButton".
        uikit::registerClasses();  // controllers and views answer to their platform names
        root->view()->setBackgroundColor(uikit::Color::white());
        greet->setTitle("Greet", uikit::ControlState::normal);
        greet->setAccessibilityIdentifier("greet");
        // Every tap that fires the button shows up as one more greeting.
        greet->addAction([this](uikit::Control&) { ++greetings; }, uikit::touchUpInside);
        name->setAccessibilityIdentifier("name");
        name->setPlaceholder("Name");
        secret->setAccessibilityIdentifier("secret");
        secret->setSecureTextEntry(true);
        title->setAccessibilityIdentifier("title");
        title->setText("Welcome");
        for (const auto& view : std::vector<std::shared_ptr<View>>{greet, name, secret, title}) {
            root->view()->addSubview(view);
        }
        // The views the server must not match. One is hidden, one is nearly transparent, one
        // starts at x 400 in a 390-wide window, and inPanel sits inside a hidden panel.
        addView("hidden", Rect(20, 320, 100, 40))->setHidden(true);
        addView("transparent", Rect(20, 370, 100, 40))->setAlpha(0.005);
        addView("outside", Rect(400, 420, 100, 40));
        auto panel = addView("panel", Rect(20, 470, 200, 100));
        panel->setHidden(true);
        // It lies at (30, 480) in the window: the panel's origin (20, 470) plus its own (10, 10).
        auto inPanel = View::create(Rect(10, 10, 50, 50));
        inPanel->setAccessibilityIdentifier("inPanel");
        panel->addSubview(inPanel);

        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // Listens only once the window is key and visible, so the first request already sees the
        // whole tree.
        server = AutomationServer::listen(socketPath);
    }

    void TearDown() override {
        // The first responder is process-wide. A field left focused here would carry into the next
        // test.
        if (auto responder = uikit::Responder::currentFirstResponder()) {
            responder->resignFirstResponder();
        }
    }

    std::shared_ptr<View> addView(const std::string& identifier, const Rect& frame) {
        auto view = View::create(frame);
        view->setAccessibilityIdentifier(identifier);
        root->view()->addSubview(view);
        return view;
    }

    // Runs the client's part on a thread of its own while this thread runs the app's loop,
    // and returns what the part returns (or throws what it throws).
    template <class Part>
    auto withClient(Part part) {
        // Each call makes a fresh client that waits 5 s for its answers. Only the test that sends
        // a raw first request reuses the connection pattern itself.
        auto done = std::async(std::launch::async, [this, part] {
            AutomationClient client(socketPath.string(), 5);
            return part(client);
        });
        // Polls the future without blocking, so the loop keeps serving the client. After 30 s the
        // expectation fails and get below blocks until the client gives up.
        EXPECT_TRUE(dispatch::RunLoop::runUntil(
            [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            std::chrono::seconds(30)));
        // get rethrows anything the part threw on its thread.
        return done.get();
    }

    json send(const json& request) {
        return withClient([request](AutomationClient& client) { return client.send(request); });
    }

    // The error answer's text; "" when the request succeeds.
    std::string errorOf(const json& request) {
        return withClient([request](AutomationClient& client) {
            // An error answer reaches the client as a runtime_error with the answer's text. Any
            // other exception still propagates.
            try {
                client.send(request);
                return std::string();
            } catch (const std::runtime_error& error) {
                return std::string(error.what());
            }
        });
    }
};

TEST_F(AutomationServerTest, TheTreeDescribesTheKeyWindowsViewsAndControllers) {
    name->setText("Ada");
    name->setAccessibilityLabel("Your name");
    secret->setText("pässword");
    const json answer = send({{"command", "tree"}});
    EXPECT_EQ(answer["ok"], true);
    // The stack of presented controllers, bottom first. Here only the root controller is shown.
    EXPECT_EQ(answer["presented"], json::array({"UIViewController"}));
    EXPECT_TRUE(answer["alert"].is_null());
    const json& tree = answer["tree"];
    EXPECT_EQ(tree["class"], "UIWindow");
    EXPECT_EQ(tree["frame"], json::array({0, 0, 390, 844}));

    const json* button = node(tree, "greet");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["class"], "UIButton");
    EXPECT_EQ((*button)["text"], "Greet");
    EXPECT_EQ((*button)["label"], "Greet");
    EXPECT_EQ((*button)["enabled"], true);
    EXPECT_EQ((*button)["frame"], json::array({20, 120, 150, 44}));
    const json* field = node(tree, "name");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ((*field)["text"], "Ada");
    EXPECT_EQ((*field)["placeholder"], "Name");
    EXPECT_EQ((*field)["label"], "Your name");
    EXPECT_EQ((*field)["firstResponder"], false);
    // A secret shows as the screen shows it: one dot per character.
    EXPECT_EQ((*node(tree, "secret"))["text"], "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_EQ((*node(tree, "title"))["text"], "Welcome");
    // A label is reported as not enabled.
    EXPECT_EQ((*node(tree, "title"))["enabled"], false);
    // Views that do not show are in the tree, marked.
    EXPECT_EQ((*node(tree, "hidden"))["hidden"], true);
    // "hidden" is the view's own flag, while "visible" says whether it shows at all.
    EXPECT_EQ((*node(tree, "hidden"))["visible"], false);
    EXPECT_EQ((*node(tree, "inPanel"))["hidden"], false);
    // inPanel's own flag is clear, yet it is not visible because its panel is hidden.
    EXPECT_EQ((*node(tree, "inPanel"))["visible"], false);
    EXPECT_EQ((*node(tree, "inPanel"))["frame"], json::array({30, 480, 50, 50}));
    EXPECT_EQ((*node(tree, "greet"))["visible"], true);
}

TEST_F(AutomationServerTest, ATapOnAnElementOrAPointFiresTheButtonsAction) {
    const std::vector<json> taps{
        {{"identifier", "greet"}},
        {{"text", "Greet"}},
        {{"label", "Greet"}},
        {{"point", {30, 130}}},
    };
    for (const auto& selector : taps) {
        SCOPED_TRACE(selector.dump());
        const int before = greetings;
        json request = selector;
        request["command"] = "tap";
        const json answer = send(request);
        EXPECT_EQ(greetings, before + 1);
        if (!selector.contains("point")) {
            // The button at (20, 120) sized 150 x 44 has its centre at (95, 142).
            EXPECT_EQ(answer["point"], json::array({95, 142}));  // the element's centre
        }
    }
    // The second match in tree order: the button's title label, inside the button.
    send({{"command", "tap"}, {"text", "Greet"}, {"index", 1}});
    // Four selector taps, then this one, make five.
    EXPECT_EQ(greetings, 5);
}

TEST_F(AutomationServerTest, ElementsThatDoNotShowAreNotMatched) {
    for (const char* identifier : {"hidden", "transparent", "outside", "inPanel", "missing"}) {
        SCOPED_TRACE(identifier);
        EXPECT_EQ(errorOf({{"command", "tap"}, {"identifier", identifier}}),
                  std::string("No element on screen matches identifier \"") + identifier + "\".");
    }
    // "Greet" matches only the button and its title label, so index 2 is past the end.
    EXPECT_EQ(errorOf({{"command", "tap"}, {"text", "Greet"}, {"index", 2}}),
              "No element on screen matches text \"Greet\" (index 2).");
}

TEST_F(AutomationServerTest, AnElementUnderAnotherViewIsCoveredAndNotTapped) {
    // As the loading overlay lies over a screen while a request is under way.
    auto overlay = View::create(window->bounds());
    // Half-transparent black over the whole window still covers the button.
    overlay->setBackgroundColor(uikit::Color::black().withAlphaComponent(0.5));
    root->view()->addSubview(overlay);
    // The tap is refused with "covered", and the button's action does not run.
    EXPECT_EQ(errorOf({{"command", "tap"}, {"identifier", "greet"}}), "covered");
    EXPECT_EQ(greetings, 0);

    overlay->removeFromSuperview();
    send({{"command", "tap"}, {"identifier", "greet"}});
    EXPECT_EQ(greetings, 1);
}

TEST_F(AutomationServerTest, TypingGoesToTheFieldThatATapMadeFirstResponder) {
    EXPECT_EQ(errorOf({{"command", "type"}, {"text", "Ada"}}),
              "Nothing is first responder: tap a text field first.");

    const json tree = withClient([](AutomationClient& client) {
        // Traced: "Ada", backspace gives "Ad", "a" gives "Ada". selectAll and copy put "Ada" on
        // the clipboard. right collapses the selection to the end, and paste gives "AdaAda".
        client.tap({{"text", "Name"}});  // the field's placeholder
        client.typeText("Ada");
        client.key("backspace");
        client.typeText("a");
        client.key("selectAll");
        client.key("copy");
        client.key("right");
        client.key("paste");
        return client.tree();
    });
    EXPECT_EQ(name->text(), "AdaAda");
    const json* field = node(tree["tree"], "name");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ((*field)["text"], "AdaAda");
    EXPECT_EQ((*field)["firstResponder"], true);

    // Copy is refused in a secure field, as the keyboard refuses it.
    const json copied = withClient([](AutomationClient& client) {
        // Tapping the secret field takes first responder away from name, as the last check shows.
        client.tap({{"identifier", "secret"}});
        client.typeText("pw");
        client.key("selectAll");
        return client.key("copy");
    });
    // The key is answered as not handled rather than as an error.
    EXPECT_EQ(copied["handled"], false);
    EXPECT_EQ(secret->text(), "pw");
    EXPECT_FALSE(name->isFirstResponder());
}

TEST_F(AutomationServerTest, AnAlertsActionIsChosenByItsTitle) {
    EXPECT_EQ(errorOf({{"command", "alertAction"}, {"title", "OK"}}), "No alert is shown.");
    auto alert = uikit::AlertController::create("Error", "Invalid credentials",
                                                uikit::AlertController::Style::alert);
    bool confirmed = false;
    alert->addAction(
        uikit::AlertAction::create("cancell", uikit::AlertAction::Style::cancel, nullptr));
    alert->addAction(uikit::AlertAction::create("OK", uikit::AlertAction::Style::defaultStyle,
                                                [&](uikit::AlertAction&) { confirmed = true; }));
    root->present(alert, true, nullptr);

    const json tree = send({{"command", "tree"}});
    // Bottom first, so the alert's controller comes after the root it was presented on.
    EXPECT_EQ(tree["presented"], json::array({"UIViewController", "UIAlertController"}));
    EXPECT_EQ(tree["alert"], json::parse(R"({"title": "Error", "message": "Invalid credentials",
        "actions": [{"title": "cancell", "style": "cancel"}, {"title": "OK", "style": "default"}]})"));
    EXPECT_EQ(errorOf({{"command", "alertAction"}, {"title", "Retry"}}),
              "The alert has no action titled \"Retry\".");
    // The alert lies over the screen.
    EXPECT_EQ(errorOf({{"command", "tap"}, {"identifier", "greet"}}), "covered");

    send({{"command", "alertAction"}, {"title", "OK"}});
    EXPECT_TRUE(confirmed);
    // Choosing an action dismisses the alert and runs its handler.
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AutomationServerTest, AWaitAnswersWhenItsConditionHoldsWhileTheLoopRuns) {
    // The view appears a little after the wait begins, from a task on the main queue: the
    // loop runs that task while the wait is under way.
    Clock::time_point added;
    // Posts through the main queue, so the view is added on the loop's thread while the wait is
    // under way.
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        dispatch::MainQueue::shared().async([&] {
            addView("later", Rect(20, 600, 100, 40));
            added = Clock::now();
        });
    });
    const auto [answer, answered] = withClient([](AutomationClient& client) {
        auto answer = client.wait({{"identifier", "later"}}, 10);
        return std::make_pair(answer, Clock::now());
    });
    later.join();
    EXPECT_EQ(answer, json({{"ok", true}}));
    // The answer comes after the view appears and within 2 s, so the wait rechecks its condition
    // as the loop runs, not only at its start.
    EXPECT_LT(added, answered);
    EXPECT_LT(answered - added, std::chrono::seconds(2));

    // Each kind of condition, holding now.
    name->becomeFirstResponder();
    for (const json& condition : {
             json{{"identifier", "later"}},
             json{{"gone", {{"identifier", "hidden"}}}},
             json{{"alert", false}},
             json{{"presented", "UIViewController"}},
             json{{"presented", "UIResponder"}},  // a superclass
             json{{"firstResponder", {{"identifier", "name"}}}},
         }) {
        SCOPED_TRACE(condition.dump());
        // A timeout of 0 still succeeds when the condition already holds.
        EXPECT_EQ(errorOf({{"command", "wait"}, {"condition", condition}, {"timeout", 0}}), "");
    }
}

TEST_F(AutomationServerTest, AWaitTimesOutWithoutHoldingUpTheLoopOrTheRequestsBehindIt) {
    bool ranDuringWait = false;
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Posted 50 ms into a 300 ms wait. It can only run if the wait leaves the loop free.
        dispatch::MainQueue::shared().async([&] { ranDuringWait = true; });
    });
    const auto started = Clock::now();
    EXPECT_EQ(errorOf({{"command", "wait"}, {"condition", {{"alert", true}}}, {"timeout", 0.3}}),
              "timed out");
    poster.join();
    // A wait that times out lasts its full timeout.
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(300));
    EXPECT_TRUE(ranDuringWait);

    // Requests sent behind a wait are answered after it, in order.
    const auto answers = withClient([this](AutomationClient&) {
        RawConnection raw(socketPath);
        // Both requests go in one write. The wait must be answered first and the tap after, not
        // dropped or reordered.
        EXPECT_TRUE(
            raw.write(R"({"command":"wait","condition":{"identifier":"none"},"timeout":0.1})"
                      "\n"
                      R"({"command":"tap","identifier":"greet"})"
                      "\n"));
        return std::vector<std::string>{raw.readLine(), raw.readLine()};
    });
    EXPECT_EQ(json::parse(answers[0])["error"], "timed out");
    EXPECT_EQ(json::parse(answers[1])["ok"], true);
    // The tap behind the wait still ran.
    EXPECT_EQ(greetings, 1);
}

TEST_F(AutomationServerTest, ADragIsATouchDownMovesAlongTheLineAndUp) {
    auto pad = View::make<TouchRecorder>(Rect(0, 650, 390, 150));
    root->view()->addSubview(pad);
    send({{"command", "drag"}, {"from", {50, 700}}, {"to", {250, 760}}, {"steps", 4}});
    // One began, four moved, one ended. Moves go in equal steps from (50, 700) to (250, 760), so
    // step 2 is halfway, at (150, 730).
    ASSERT_EQ(pad->steps.size(), 6u);
    EXPECT_EQ(pad->steps.front().phase, "began");
    EXPECT_EQ(pad->steps.front().location, (Point{50, 700}));
    EXPECT_EQ(pad->steps[2].phase, "moved");
    EXPECT_EQ(pad->steps[2].location, (Point{150, 730}));
    EXPECT_EQ(pad->steps.back().phase, "ended");
    EXPECT_EQ(pad->steps.back().location, (Point{250, 760}));
    for (std::size_t i = 1; i < pad->steps.size(); ++i) {
        EXPECT_GT(pad->steps[i].time, pad->steps[i - 1].time);
    }
    // From an element: its centre.
    pad->setAccessibilityIdentifier("pad");
    send({{"command", "drag"}, {"identifier", "pad"}, {"to", {195, 655}}});
    // With no "steps" the drag made 12 events, ten of them moves.
    ASSERT_EQ(pad->steps.size(), 6u + 12u);
    // A drag from an element starts at its centre: (0, 650) sized 390 x 150 gives (195, 725).
    EXPECT_EQ(pad->steps[6].location, (Point{195, 725}));
    // Times keep rising from one drag to the next.
    EXPECT_GT(pad->steps[6].time, pad->steps[5].time);
}

TEST_F(AutomationServerTest, ASnapshotIsAPictureOfTheWindowWithItsAlert) {
    auto box = addView("box", Rect(100, 700, 50, 50));
    box->setBackgroundColor(uikit::Color::red());
    const auto plain = directory.path() / "plain.png";
    send({{"command", "snapshot"}, {"path", plain.string()}});
    auto picture = uikit::Image::fromFile(plain);
    ASSERT_NE(picture, nullptr);
    // Twice the 390 x 844 window, so one point is two pixels.
    EXPECT_EQ(picture->pixelWidth(), 780u);  // the screen's scale
    EXPECT_EQ(picture->pixelHeight(), 1688u);
    // The red box at (100, 700) sized 50 x 50 covers pixels 200 to 299 by 1400 to 1499, so (250,
    // 1450) lies inside it.
    EXPECT_EQ(picture->pixelAt(250, 1450), (uikit::Image::Pixel{255, 0, 0, 255}));
    // Pixel (600, 1600) is point (300, 800), on the white background.
    EXPECT_EQ(picture->pixelAt(600, 1600), (uikit::Image::Pixel{255, 255, 255, 255}));

    // An alert dims the screen behind its card.
    auto alert = uikit::AlertController::create("Error", "Invalid credentials",
                                                uikit::AlertController::Style::alert);
    alert->addAction(uikit::AlertAction::create("OK", uikit::AlertAction::Style::defaultStyle));
    root->present(alert, true, nullptr);
    const auto dimmed = directory.path() / "alert.png";
    send({{"command", "snapshot"}, {"path", dimmed.string()}});
    auto withAlert = uikit::Image::fromFile(dimmed);
    ASSERT_NE(withAlert, nullptr);
    // The same pixel is dimmed by the alert's backdrop.
    EXPECT_LT(withAlert->pixelAt(600, 1600).red, 200);

    const std::string nowhere = (directory.path() / "missing" / "picture.png").string();
    // A folder that does not exist gives an error answer naming the path.
    EXPECT_EQ(errorOf({{"command", "snapshot"}, {"path", nowhere}}),
              "Could not write the picture to \"" + nowhere + "\".");
}

TEST_F(AutomationServerTest, WhateverALineHoldsItGetsAnAnswerAndTheConnectionStays) {
    struct Case {
        std::string line;
        std::string error;
    };
    // Each malformed line gets an ok-false answer with its error, and the connection stays open
    // for the next one.
    const std::vector<Case> cases{
        {"not json", "The request is not valid JSON."},
        {"[1, 2]", "The request is not a JSON object."},
        {"{}", "The request lacks \"command\"."},
        {R"({"command": 7})", "\"command\" must be a string."},
        {R"({"command": "fly"})", "Unknown command \"fly\"."},
        {R"({"command": "tap"})",
         "Name the element with exactly one of \"identifier\", \"label\" or \"text\"."},
        {R"({"command": "tap", "identifier": "greet", "text": "Greet"})",
         "Name the element with exactly one of \"identifier\", \"label\" or \"text\"."},
        {R"({"command": "tap", "identifier": 5})", "\"identifier\" must be a string."},
        {R"({"command": "tap", "identifier": "greet", "index": -1})",
         "\"index\" must be a whole number from 0 to 1000000."},
        {R"({"command": "tap", "point": [1]})", "\"point\" must be a point [x, y]."},
        {R"({"command": "tap", "point": [1, 2], "identifier": "greet"})",
         "Tap either a \"point\" or an element, not both."},
        {R"({"command": "drag", "from": [0, 0]})", "The request lacks \"to\"."},
        {R"({"command": "drag", "from": [0, 0], "to": [1, 1], "steps": 0})",
         "\"steps\" must be a whole number from 1 to 1000."},
        {R"({"command": "type"})", "The request lacks \"text\"."},
        {R"({"command": "key", "key": "escape"})",
         "Unknown key \"escape\"; keys are return, backspace, left, right, selectAll, copy, cut "
         "and paste."},
        {R"({"command": "alertAction"})", "The request lacks \"title\"."},
        {R"({"command": "snapshot", "path": ""})", "\"path\" must name a file."},
        {R"({"command": "wait"})", "The request lacks \"condition\"."},
        {R"({"command": "wait", "condition": []})", "\"condition\" must be an object."},
        {R"({"command": "wait", "condition": {}})",
         "A condition is one of: a selector, \"gone\", \"alert\", \"presented\" or "
         "\"firstResponder\"."},
        {R"({"command": "wait", "condition": {"alert": "yes"}})",
         "\"alert\" must be true or false."},
        {R"({"command": "wait", "condition": {"gone": {"index": 1}}})",
         "Name the element with exactly one of \"identifier\", \"label\" or \"text\"."},
        {R"({"command": "wait", "condition": {"alert": true}, "timeout": -1})",
         "\"timeout\" must be a number from 0 to 3600."},
    };
    const auto answers = withClient([this, &cases](AutomationClient&) {
        RawConnection raw(socketPath);
        std::vector<std::string> answers;
        for (const auto& c : cases) {
            // One line is written and its answer read before the next, so each answer pairs with
            // its case.
            EXPECT_TRUE(raw.write(c.line + "\n"));
            answers.push_back(raw.readLine());
        }
        // A line may arrive in pieces, end in CR LF, and come after blank lines.
        EXPECT_TRUE(raw.write("\n  \n{\"command\":"));
        // The pause makes it likely the second piece arrives in a later read than the first.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(raw.write("\"tap\",\"identifier\":\"greet\"}\r\n"));
        answers.push_back(raw.readLine());
        return answers;
    });
    ASSERT_EQ(answers.size(), cases.size() + 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line);
        const json answer = json::parse(answers[i]);
        EXPECT_EQ(answer["ok"], false);
        EXPECT_EQ(answer["error"], cases[i].error);
    }
    EXPECT_EQ(json::parse(answers.back())["ok"], true);
    // Only the final well-formed tap fired the button.
    EXPECT_EQ(greetings, 1);
}

TEST_F(AutomationServerTest, ClientsComeAndGoAndAClosedClientIsStillAnswered) {
    EXPECT_EQ(send({{"command", "tree"}})["ok"], true);
    // A later client, after the first has closed.
    send({{"command", "tap"}, {"identifier", "greet"}});
    EXPECT_EQ(greetings, 1);
    // One that sends its request and closes its end at once gets the answer, then is let go.
    const std::string answer = withClient([this](AutomationClient&) {
        RawConnection raw(socketPath);
        EXPECT_TRUE(raw.write("{\"command\":\"tap\",\"identifier\":\"greet\"}\n"));
        // Half-closed: the app sees end of file but can still answer.
        raw.closeWriting();
        std::string line = raw.readLine();
        // After the answer the second read gets "" because the app closed its end.
        return line + "|" + raw.readLine();
    });
    EXPECT_EQ(json::parse(answer.substr(0, answer.find('|')))["ok"], true);
    EXPECT_EQ(answer.substr(answer.find('|')), "|");  // then the app closes its end
    EXPECT_EQ(greetings, 2);
    // A line too long to be a request ends the connection with an answer.
    const std::string overlong = withClient([this](AutomationClient&) {
        RawConnection raw(socketPath);
        // The app may drop the client before it has taken the last bytes.
        (void)raw.write(std::string(automation::ClientConnection::maximumLineLength + 10, ' '));
        return raw.readLine();
    });
    EXPECT_EQ(json::parse(overlong)["error"], "The request line is too long.");
}

TEST_F(AutomationServerTest, TheSocketFileIsReplacedWhenStaleAndRemovedAtTheEnd) {
    // The listening socket is its owner's alone.
    struct stat status {};
    ASSERT_EQ(::stat(socketPath.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // No permission bits are set for the group or others.
    EXPECT_EQ(status.st_mode & 0077, 0u);
    // Destroying the server removes its socket file.
    server.reset();
    EXPECT_FALSE(std::filesystem::exists(socketPath));

    // A socket file that a process which ended left behind is replaced.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding creates the socket file. Closing leaves it behind with nobody listening, as a
    // crashed process would.
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(stale);
    server = AutomationServer::listen(socketPath);
    EXPECT_EQ(send({{"command", "tree"}})["ok"], true);

    // A server whose file another has replaced leaves that one's file alone.
    auto second = AutomationServer::listen(socketPath);
    // The first server's end leaves the second's file in place, and the next request still reaches
    // the second.
    server.reset();
    EXPECT_EQ(send({{"command", "tree"}})["ok"], true);
    second.reset();
    EXPECT_FALSE(std::filesystem::exists(socketPath));

    // Any other kind of file is not the server's to replace.
    std::ofstream(socketPath) << "notes";
    // A regular file at the path makes listen throw, and the file's content stays untouched.
    EXPECT_THROW(AutomationServer::listen(socketPath), std::runtime_error);
    std::string kept;
    std::getline(std::ifstream(socketPath), kept);
    EXPECT_EQ(kept, "notes");
}

TEST(AutomationEnvironmentTest, TheLaunchersVariableSaysWhetherAndWhereTheAppListens) {
    {
        testsupport::ScopedEnvironment unset(AutomationServer::socketVariable, nullptr);
        // With the variable unset nothing listens, and a null server is returned.
        EXPECT_EQ(AutomationServer::listenFromEnvironment(), nullptr);
    }
    testsupport::TemporaryDirectory directory;
    const auto path = directory.path() / "app.sock";
    testsupport::ScopedEnvironment set(AutomationServer::socketVariable, path.c_str());
    auto server = AutomationServer::listenFromEnvironment();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->path(), path);
    // With the variable set, the server listens at that path and creates the socket file there.
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
