#pragma once

#include "foundation/ClassInfo.h"
#include "uikit/TableViewCell.h"

// One notification row; all it shows comes from its prototype.
class NotificationCell : public uikit::TableViewCell {
  public:
    static foundation::ClassInfo describeClass();
};
