#pragma once

#include "foundation/ClassInfo.h"
#include "uikit/TableViewCell.h"

// One card of the home feed; all it shows comes from the nib "FenwoHomeCell".
class FenwoHomeCell : public uikit::TableViewCell {
  public:
    static foundation::ClassInfo describeClass();
};
