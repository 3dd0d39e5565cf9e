/*
 * Searches depth first, checking a view before its subviews in order; the first match wins.
 */
#include "platform/support/ViewLookup.h"

namespace testsupport {

std::shared_ptr<uikit::View> findView(const std::shared_ptr<uikit::View>& root,
                                      std::string_view identifier) {
    // A null root, which can only come from a caller, matches nothing.
    if (!root) {
        return nullptr;
    }
    if (root->accessibilityIdentifier() == identifier) {
        return root;
    }
    for (const auto& subview : root->subviews()) {
        if (auto found = findView(subview, identifier)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace testsupport
