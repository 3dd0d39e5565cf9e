#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/views/View.h"

// The feedback screen: a fixed rating of 4.5 shown as four filled stars and one empty on a
// black rating view. The stars take no touches and nothing is sent.
class FeedBackVC : public uikit::ViewController {
  public:
    std::weak_ptr<uikit::View> ratingViewCostmize;

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    static foundation::ClassInfo describeClass();
};
