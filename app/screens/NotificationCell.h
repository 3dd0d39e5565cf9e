#pragma once

#include "foundation/objects/ClassInfo.h"
#include "uikit/scrolling/TableViewCell.h"

// One notification row; all it shows comes from its prototype.
class NotificationCell : public uikit::TableViewCell {
  public:
    static foundation::ClassInfo describeClass();
};
