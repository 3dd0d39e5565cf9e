/*
 * Keeps a button's titles in a map keyed by control-state mask, with lookups falling back to the
 * normal-state title. It registers the class so that a storyboard's "title" key reads and writes
 * that normal-state title.
 */
#include "uikit/Button.h"

#include "foundation/ClassBuilder.h"

namespace uikit {

std::shared_ptr<Button> Button::create(const coregraphics::Rect& frame) {
    return View::make<Button>(frame);
}

std::optional<std::string> Button::titleForState(unsigned state) const {
    // Only an exact mask matches, first the asked state, then normal. With a state of highlighted
    // | selected and only a normal title set, the normal title is returned.
    for (unsigned candidate : {state, static_cast<unsigned>(ControlState::normal)}) {
        if (auto it = titles_.find(candidate); it != titles_.end()) {
            return it->second;
        }
    }
    return std::nullopt;
}

void Button::setTitle(const std::optional<std::string>& title, unsigned state) {
    if (title) {
        titles_[state] = *title;
    } else {
        // Removing the entry lets lookups for this state fall back to the normal title again.
        titles_.erase(state);
    }
}

foundation::ClassInfo Button::describeClass() {
    // The storyboard's "title" is the title for the normal state.
    return foundation::ClassBuilder<Button>("UIButton", "UIControl")
        .property(
            "title",
            [](Button& button, const foundation::Value& v) {
                // Values that are neither a string nor none leave the title unchanged.
                if (auto text = std::get_if<std::string>(&v)) {
                    button.setTitle(*text, ControlState::normal);
                } else if (foundation::isNone(v)) {
                    button.setTitle(std::nullopt, ControlState::normal);
                }
            },
            [](const Button& button) {
                auto title = button.titleForState(ControlState::normal);
                return title ? foundation::Value(*title) : foundation::Value();
            })
        .build();
}

}  // namespace uikit
