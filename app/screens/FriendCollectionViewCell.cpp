/*
 * Registers the cell class under its storyboard name and superclass, so a decoded prototype
 * becomes this type through the view coder.
 */
#include "screens/FriendCollectionViewCell.h"

#include "foundation/objects/ClassBuilder.h"

foundation::ClassInfo FriendCollectionViewCell::describeClass() {
    return foundation::ClassBuilder<FriendCollectionViewCell>("FriendCollectionViewCell",
                                                              "UICollectionViewCell")
        .withCoder(
            [](foundation::Coder& c) { return View::makeWithCoder<FriendCollectionViewCell>(c); })
        .build();
}
