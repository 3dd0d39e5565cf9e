#pragma once

#include <memory>

#include "foundation/ClassInfo.h"
#include "uikit/Button.h"
#include "uikit/CollectionViewCell.h"
#include "uikit/Label.h"

// One friend of the picker's grid; the picker writes its name label, and the check box is
// only drawn.
class SelectFriendCell : public uikit::CollectionViewCell {
  public:
    std::weak_ptr<uikit::Label> nameLabel;
    std::weak_ptr<uikit::Button> checkBoxButton;

    static foundation::ClassInfo describeClass();
};
