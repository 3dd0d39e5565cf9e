/*
 * Drives the friends table: viewDidLoad makes the controller the table's delegate and data source,
 * after which the table asks it for five rows per section, each a section row dequeued from the
 * prototype and 353 points tall.
 */
#include "screens/FriendVC.h"

#include "foundation/objects/ClassBuilder.h"
#include "screens/FriendSectionTableViewCell.h"

uikit::StatusBarStyle FriendVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void FriendVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    // With the outlet unconnected or released the table is left unwired.
    if (auto table = friendTableViewSection.lock()) {
        table->setDelegate(weakAs<FriendVC>());
        table->setDataSource(weakAs<FriendVC>());
    }
}

std::size_t FriendVC::numberOfRowsInSection(uikit::TableView&, std::size_t) {
    return 5;
}

std::shared_ptr<uikit::TableViewCell> FriendVC::cellForRowAt(uikit::TableView& tableView,
                                                             const foundation::IndexPath&) {
    return std::dynamic_pointer_cast<FriendSectionTableViewCell>(
        tableView.dequeueReusableCell("FriendSectionTableViewCell"));
}

coregraphics::CGFloat FriendVC::heightForRowAt(uikit::TableView&, const foundation::IndexPath&) {
    // The same for every row, whatever its grid holds.
    return 353;
}

foundation::ClassInfo FriendVC::describeClass() {
    return foundation::ClassBuilder<FriendVC>("FriendVC", "UIViewController")
        .withCoder([](foundation::Coder& c) { return ViewController::makeWithCoder<FriendVC>(c); })
        .outlet("friendTableViewSection", &FriendVC::friendTableViewSection)
        .build();
}
