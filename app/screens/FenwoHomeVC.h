#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/scrolling/TableView.h"
#include "uikit/scrolling/TableViewDataSource.h"
#include "uikit/scrolling/TableViewDelegate.h"
#include "uikit/views/View.h"

// The home feed: a header with hairlines over three placeholder cards, each a row from the
// nib "FenwoHomeCell" shown as the nib has it.
class FenwoHomeVC : public uikit::ViewController,
                    public uikit::TableViewDelegate,
                    public uikit::TableViewDataSource {
  public:
    std::weak_ptr<uikit::TableView> homeTableView;
    std::weak_ptr<uikit::View> topView;

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    // Registers the nib for the rows, so that asking the table for a row by identifier alone
    // always gives one.
    void viewDidLoad() override;

    std::size_t numberOfRowsInSection(uikit::TableView& tableView, std::size_t section) override;
    std::shared_ptr<uikit::TableViewCell> cellForRowAt(
        uikit::TableView& tableView, const foundation::IndexPath& indexPath) override;
    coregraphics::CGFloat heightForRowAt(uikit::TableView& tableView,
                                         const foundation::IndexPath& indexPath) override;

    static foundation::ClassInfo describeClass();
};
