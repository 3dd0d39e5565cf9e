#pragma once

#include <memory>
#include <string_view>

#include "uikit/views/View.h"

namespace testsupport {

// The view with the accessibility identifier in the tree under `root` (root included, depth
// first, in subview order), as automation finds controls; null when there is none.
std::shared_ptr<uikit::View> findView(const std::shared_ptr<uikit::View>& root,
                                      std::string_view identifier);

// The same, as T: null when the view is missing or not a T.
template <class T>
std::shared_ptr<T> findView(const std::shared_ptr<uikit::View>& root, std::string_view identifier) {
    return std::dynamic_pointer_cast<T>(findView(root, identifier));
}

}  // namespace testsupport
