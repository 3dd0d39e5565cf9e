/*
 * Registers the row class under its storyboard name so its prototype decodes into this type.
 */
#include "screens/NotificationCell.h"

#include "foundation/objects/ClassBuilder.h"

foundation::ClassInfo NotificationCell::describeClass() {
    return foundation::ClassBuilder<NotificationCell>("NotificationCell", "UITableViewCell")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<NotificationCell>(c); })
        .build();
}
