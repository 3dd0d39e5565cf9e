// The roads through the main screens once signed in: every tab, every sheet, the event
// form's sliders.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/support/RoadTest.h"

namespace {

class ScreenRoads : public e2e::RoadTest {
  protected:
    void SetUp() override {
        RoadTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        createAccount("ada_l", "ada@example.com", "correct horse 1");
        signIn("ada@example.com", "correct horse 1");
    }

    // A page sheet goes when dragged down from its top edge to the bottom of the window.
    void dragSheetDown(const std::string& viewIdentifier) {
        const auto sheet = frameOf(viewIdentifier);
        const auto window = frameIn(tree().at("tree"));
        app().drag(json::array({sheet.midX(), sheet.y() + 20}), {sheet.midX(), window.maxY() - 10});
        waitFor({{"gone", identifier(viewIdentifier)}});
    }
};

TEST_F(ScreenRoads, EveryTabShowsItsOwnScreen) {
    struct Visit {
        Tab tab;
        const char* view;
    };
    // From the map, where the bar opens, round every tab and back.
    const Visit visits[] = {
        {Tab::home, "home.view"}, {Tab::friends, "friends.view"}, {Tab::event, "event.view"},
        {Tab::menu, "menu.view"}, {Tab::map, "map.view"},
    };
    std::string shown = "map.view";
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.view);
        openTab(visit.tab, visit.view);
        waitFor({{"gone", identifier(shown)}});
        EXPECT_EQ(tree().at("presented").back(), "MainTabBar");
        shown = visit.view;
    }
}

TEST_F(ScreenRoads, EverySheetOpensAndCloses) {
    struct Sheet {
        Tab tab;
        const char* tabView;
        const char* opener;
        const char* controller;
        const char* view;
    };
    const Sheet sheets[] = {
        {Tab::home, "home.view", "home.notifications", "NotificationVC", "notifications.view"},
        {Tab::home, "home.view", "home.feedback", "FeedBackVC", "feedback.view"},
        {Tab::friends, "friends.view", "friends.add", "SelectFriendVC", "selectFriend.view"},
        {Tab::map, "map.view", "map.pointTab", "BottomSheetViewController", "bottomSheet.view"},
        {Tab::event, "event.view", "event.location", "EventLocationVC", "eventLocation.view"},
    };
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.view);
        openTab(sheet.tab, sheet.tabView);
        tap(sheet.opener);
        waitForScreen(sheet.controller);
        waitFor(identifier(sheet.view));
        step(std::string("sheet ") + sheet.view);
        dragSheetDown(sheet.view);
        waitForScreen("MainTabBar");
    }
    // The event location's pop-up is a sheet over the event location's sheet: each drag takes
    // one away.
    tap("event.location");
    waitForScreen("EventLocationVC");
    tap("eventLocation.pick");
    waitForScreen("LocationPopUpVC");
    waitFor(identifier("locationPopUp.message"));
    step("location pop-up");
    dragSheetDown("locationPopUp.view");
    waitForScreen("EventLocationVC");
    dragSheetDown("eventLocation.view");
    waitForScreen("MainTabBar");
}

TEST_F(ScreenRoads, TheEventFormsDatePickersOpenAsActionSheetsAndClose) {
    openTab(Tab::event, "event.view");
    struct Picker {
        const char* button;
        const char* label;
        const char* action;
    };
    const Picker pickers[] = {
        {"event.startTimeButton", "event.startTimeLabel", "Cancel"},
        {"event.startDateButton", "event.startDateLabel", "Select"},
    };
    for (const Picker& picker : pickers) {
        SCOPED_TRACE(picker.button);
        const std::string before = node(tree().at("tree"), picker.label)->value("text", "");
        tap(picker.button);
        const auto sheet = waitForAlert();
        EXPECT_EQ(sheet.value("title", ""), "Select Start Date");
        step(std::string("action sheet ") + picker.button);
        app().alertAction(picker.action);
        waitFor({{"alert", false}});
        const std::string after = node(tree().at("tree"), picker.label)->value("text", "");
        if (std::string(picker.action) == "Cancel") {
            EXPECT_EQ(after, before);
        } else {
            // The wheels start at today: "Select" writes today's date in the label's form.
            EXPECT_NE(after, before);
            EXPECT_EQ(after.size(), std::string("Jan 01, 2025").size()) << after;
        }
    }
}

TEST_F(ScreenRoads, DraggingTheEventSlidersMovesTheirValues) {
    openTab(Tab::event, "event.view");
    struct Drag {
        const char* slider;
        double toFraction;
    };
    // The hue starts at the middle, the brightness at its right end.
    const Drag drags[] = {{"event.hue", 0.2}, {"event.brightness", 0.4}};
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.slider);
        const auto frame = frameOf(drag.slider);
        // A slider under the tab bar is out of the person's reach.
        ASSERT_LE(frame.maxY(), tabBarFrame().y()) << drag.slider << " lies under the tab bar";
        // The slider draws with layers alone: its thumb is found in the picture, as the white
        // ring around its coloured middle.
        const auto before =
            picture(std::string("before dragging ") + drag.slider).whiteBounds(frame);
        ASSERT_TRUE(before) << "no thumb on " << drag.slider;
        const double target = frame.x() + drag.toFraction * frame.width();
        app().drag(json::array({before->midX(), frame.midY()}), {target, frame.midY()});
        const auto shown = picture(std::string("after dragging ") + drag.slider);
        const auto after = shown.whiteBounds(frame);
        ASSERT_TRUE(after);
        EXPECT_GT(std::abs(after->midX() - before->midX()), 40);
        EXPECT_NEAR(after->midX(), target, 12);
        if (std::string(drag.slider) == "event.hue") {
            // The hue's thumb shows the hue it stands on: from cyan at the middle to a
            // yellowish green a fifth of the way.
            const auto hue = shown.pixelAt({after->midX(), after->midY()});
            EXPECT_GT(hue.green, 200);
            EXPECT_LT(hue.blue, 60);
            EXPECT_GT(hue.red, 120);
        }
    }
}

}  // namespace
