#pragma once

#include <vector>

#include "foundation/objects/Object.h"

namespace uikit {

// Archived views that come out as fresh objects on each instantiation, connected to each
// other and to an owner: what a view that makes its content from an archive needs of one.
// A nib is one; it sits above views, which know it only through this.
class ViewArchive : public foundation::Object {
  public:
    // The archive's top-level objects, made afresh.
    virtual std::vector<foundation::ObjectRef> instantiate(
        const foundation::ObjectRef& owner = nullptr) = 0;
};

}  // namespace uikit
