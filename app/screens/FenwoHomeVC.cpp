/*
 * Acts as delegate and data source of the home table. After load it registers the cell nib and
 * draws hairlines on the header. It answers three rows for any section, each a reused nib cell 306
 * points tall.
 */
#include "screens/FenwoHomeVC.h"

#include "foundation/objects/ClassBuilder.h"
#include "screens/FenwoHomeCell.h"
#include "shared_ui/Hairlines.h"
#include "uikit/storyboards/Nib.h"

uikit::StatusBarStyle FenwoHomeVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void FenwoHomeVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    if (auto table = homeTableView.lock()) {
        // The table gets weak references to the screen, so it does not keep the screen alive.
        table->setDelegate(weakAs<FenwoHomeVC>());
        table->setDataSource(weakAs<FenwoHomeVC>());
        // The identifier here must match the one cellForRowAt asks for.
        table->registerNib(uikit::Nib::named("FenwoHomeCell"), "FenwoHomeCell");
    }
    if (auto header = topView.lock()) {
        addTopAndBottomBorder(*header, uikit::Color::gray(), 0.18);
    }
}

std::size_t FenwoHomeVC::numberOfRowsInSection(uikit::TableView&, std::size_t) {
    // Every section gets the same count; the section number is ignored.
    return 3;
}

std::shared_ptr<uikit::TableViewCell> FenwoHomeVC::cellForRowAt(uikit::TableView& tableView,
                                                                const foundation::IndexPath&) {
    // A dequeued cell that is not a FenwoHomeCell comes back from the cast as null.
    return std::dynamic_pointer_cast<FenwoHomeCell>(tableView.dequeueReusableCell("FenwoHomeCell"));
}

coregraphics::CGFloat FenwoHomeVC::heightForRowAt(uikit::TableView&, const foundation::IndexPath&) {
    return 306;
}

foundation::ClassInfo FenwoHomeVC::describeClass() {
    return foundation::ClassBuilder<FenwoHomeVC>("FenwoHomeVC", "UIViewController")
        .withCoder(
            [](foundation::Coder& c) { return ViewController::makeWithCoder<FenwoHomeVC>(c); })
        .outlet("homeTableView", &FenwoHomeVC::homeTableView)
        .outlet("topView", &FenwoHomeVC::topView)
        .build();
}
