/*
 * Reads a wait condition into exactly one of five kinds. Top-level selector keys mean an element
 * that shows, while "gone" and "firstResponder" each hold a selector in an object of their own.
 * holds builds a fresh ElementTree or Presentation of the window on every call, so each check sees
 * the current layout and presentation.
 */
#include "automation/WaitCondition.h"

#include "automation/ElementTree.h"
#include "automation/Presentation.h"
#include "automation/RequestError.h"
#include "foundation/objects/ClassRegistry.h"

namespace automation {

WaitCondition WaitCondition::from(const Request& condition) {
    WaitCondition result;
    // Each kind that is found adds one, so both an empty condition and one like {"label": "OK",
    // "alert": true} come to a count other than 1 and are rejected.
    int kinds = 0;
    if (Selector::presentIn(condition)) {
        ++kinds;
        result.kind_ = Kind::shows;
        result.selector_ = Selector::from(condition);
    }
    if (condition.has("gone")) {
        ++kinds;
        result.kind_ = Kind::gone;
        result.selector_ = Selector::from(condition.nested("gone"));
    }
    if (condition.has("firstResponder")) {
        ++kinds;
        result.kind_ = Kind::firstResponder;
        result.selector_ = Selector::from(condition.nested("firstResponder"));
    }
    if (condition.has("alert")) {
        ++kinds;
        result.kind_ = Kind::alert;
        result.alert_ = condition.boolean("alert");
    }
    if (condition.has("presented")) {
        ++kinds;
        result.kind_ = Kind::presented;
        result.className_ = condition.string("presented");
    }
    if (kinds != 1) {
        throw RequestError(
            "A condition is one of: a selector, \"gone\", \"alert\", \"presented\" or "
            "\"firstResponder\".");
    }
    return result;
}

bool WaitCondition::holds(const std::shared_ptr<uikit::Window>& window) const {
    switch (kind_) {
        case Kind::shows:
            return ElementTree(window).find(selector_) != nullptr;
        case Kind::gone:
            // find skips views that do not show, so "gone" also holds while the view still exists
            // but is hidden, fully transparent or clipped away.
            return ElementTree(window).find(selector_) == nullptr;
        case Kind::firstResponder: {
            const ElementTree elements(window);
            const auto* element = elements.find(selector_);
            // Only the selector's chosen showing match is checked, not whichever view happens to
            // be first responder.
            return element != nullptr && element->view->isFirstResponder();
        }
        case Kind::alert:
            // "alert": false holds exactly when the top controller is not an alert, including when
            // there is no root.
            return (Presentation(*window).alert() != nullptr) == alert_;
        case Kind::presented: {
            const auto top = Presentation(*window).top();
            // The class must be the top controller's own class or one it is registered as a
            // subclass of; without a root controller the condition never holds.
            return top != nullptr &&
                   (top->className() == className_ ||
                    foundation::ClassRegistry::shared().isSubclass(top->className(), className_));
        }
    }
    return false;
}

}  // namespace automation
