/*
 * Registers the picker cell under its storyboard name and connects its name label and check box
 * outlets as the prototype decodes.
 */
#include "screens/SelectFriendCell.h"

#include "foundation/objects/ClassBuilder.h"

foundation::ClassInfo SelectFriendCell::describeClass() {
    return foundation::ClassBuilder<SelectFriendCell>("SelectFriendCell", "UICollectionViewCell")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<SelectFriendCell>(c); })
        .outlet("nameLabel", &SelectFriendCell::nameLabel)
        .outlet("checkBoxButton", &SelectFriendCell::checkBoxButton)
        .build();
}
