/*
 * Serves the notification table: once viewDidLoad makes the controller its delegate and data
 * source, the table gets two rows per section, each dequeued from the prototype. describeClass
 * connects the table outlet when the storyboard decodes the controller.
 */
#include "screens/NotificationVC.h"

#include "foundation/objects/ClassBuilder.h"
#include "screens/NotificationCell.h"

uikit::StatusBarStyle NotificationVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void NotificationVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    // Skipped when the outlet is unconnected or already released.
    if (auto table = notificationTableView.lock()) {
        table->setDelegate(weakAs<NotificationVC>());
        table->setDataSource(weakAs<NotificationVC>());
    }
}

std::size_t NotificationVC::numberOfRowsInSection(uikit::TableView&, std::size_t) {
    return 2;
}

std::shared_ptr<uikit::TableViewCell> NotificationVC::cellForRowAt(uikit::TableView& tableView,
                                                                   const foundation::IndexPath&) {
    return std::dynamic_pointer_cast<NotificationCell>(
        tableView.dequeueReusableCell("NotificationCell"));
}

foundation::ClassInfo NotificationVC::describeClass() {
    return foundation::ClassBuilder<NotificationVC>("NotificationVC", "UIViewController")
        .withCoder(
            [](foundation::Coder& c) { return ViewController::makeWithCoder<NotificationVC>(c); })
        .outlet("notificationTableView", &NotificationVC::notificationTableView)
        .build();
}
