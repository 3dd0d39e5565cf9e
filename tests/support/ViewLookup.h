#pragma once

#include <memory>
#include <string>

#include "uikit/View.h"

namespace testsupport {

// The view with the accessibility identifier in the tree under `root` (root included),
// depth first, or null.
std::shared_ptr<uikit::View> findView(const std::shared_ptr<uikit::View>& root,
                                      const std::string& identifier);

// The same, as T; null when it is missing or of another type.
template <class T>
std::shared_ptr<T> findView(const std::shared_ptr<uikit::View>& root,
                            const std::string& identifier) {
    return std::dynamic_pointer_cast<T>(findView(root, identifier));
}

}  // namespace testsupport
