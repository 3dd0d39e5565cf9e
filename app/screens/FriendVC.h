#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/scrolling/TableView.h"
#include "uikit/scrolling/TableViewDataSource.h"
#include "uikit/scrolling/TableViewDelegate.h"

// The friends list: five identical section rows, each a search field over a grid of friend
// placeholders. Nothing is loaded, searched or selected.
class FriendVC : public uikit::ViewController,
                 public uikit::TableViewDelegate,
                 public uikit::TableViewDataSource {
  public:
    std::weak_ptr<uikit::TableView> friendTableViewSection;

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    std::size_t numberOfRowsInSection(uikit::TableView& tableView, std::size_t section) override;
    // A "FriendSectionTableViewCell" from the table's prototype, as it is; none when the
    // prototype is missing or of another class, which the table reports.
    std::shared_ptr<uikit::TableViewCell> cellForRowAt(
        uikit::TableView& tableView, const foundation::IndexPath& indexPath) override;
    coregraphics::CGFloat heightForRowAt(uikit::TableView& tableView,
                                         const foundation::IndexPath& indexPath) override;

    static foundation::ClassInfo describeClass();
};
