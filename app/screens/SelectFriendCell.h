#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "uikit/controls/Button.h"
#include "uikit/scrolling/CollectionViewCell.h"
#include "uikit/text/Label.h"

// One friend of the picker's grid; the picker writes its name label, and the check box is
// only drawn.
class SelectFriendCell : public uikit::CollectionViewCell {
  public:
    std::weak_ptr<uikit::Label> nameLabel;
    std::weak_ptr<uikit::Button> checkBoxButton;

    static foundation::ClassInfo describeClass();
};
