#pragma once

#include "foundation/objects/ClassInfo.h"
#include "uikit/scrolling/TableViewCell.h"

// One card of the home feed; all it shows comes from the nib "FenwoHomeCell".
class FenwoHomeCell : public uikit::TableViewCell {
  public:
    static foundation::ClassInfo describeClass();
};
