/*
 * Registers the home-feed cell class under the table-cell base name, built through the view coder.
 */
#include "screens/FenwoHomeCell.h"

#include "foundation/objects/ClassBuilder.h"

foundation::ClassInfo FenwoHomeCell::describeClass() {
    return foundation::ClassBuilder<FenwoHomeCell>("FenwoHomeCell", "UITableViewCell")
        .withCoder([](foundation::Coder& c) { return View::makeWithCoder<FenwoHomeCell>(c); })
        .build();
}
