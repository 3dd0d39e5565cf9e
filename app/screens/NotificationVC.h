#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/scrolling/TableView.h"
#include "uikit/scrolling/TableViewDataSource.h"
#include "uikit/scrolling/TableViewDelegate.h"

// The notifications: two placeholder rows from the table's prototype, at the table's row
// height.
class NotificationVC : public uikit::ViewController,
                       public uikit::TableViewDelegate,
                       public uikit::TableViewDataSource {
  public:
    std::weak_ptr<uikit::TableView> notificationTableView;

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    std::size_t numberOfRowsInSection(uikit::TableView& tableView, std::size_t section) override;
    // A "NotificationCell" from the table's prototype, as it is; none when the prototype is
    // missing or of another class, which the table reports.
    std::shared_ptr<uikit::TableViewCell> cellForRowAt(
        uikit::TableView& tableView, const foundation::IndexPath& indexPath) override;

    static foundation::ClassInfo describeClass();
};
