#pragma once

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/ViewController.h"

// A plain screen that a storyboard scene may use.
class ViewController : public uikit::ViewController {
  public:
    void viewDidLoad() override;

    static foundation::ClassInfo describeClass();
};
