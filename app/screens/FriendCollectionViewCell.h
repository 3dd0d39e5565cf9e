#pragma once

#include "foundation/objects/ClassInfo.h"
#include "uikit/scrolling/CollectionViewCell.h"

// One friend placeholder of a friends-list row; all it shows comes from its prototype.
class FriendCollectionViewCell : public uikit::CollectionViewCell {
  public:
    static foundation::ClassInfo describeClass();
};
