/*
 * Turns a window's view hierarchy into a flat list in tree order, each entry holding the view, its
 * frame in window points, the part of it that shows and the index just past its subtree. describe
 * rebuilds the nesting from those subtree ends to give the "tree" answer, and find scans the list
 * for the nth showing match of a selector. text, label and placeholder say what a view reads as.
 * Both describe and find use them, so a selector matches exactly what the tree answer reports.
 */
#include "automation/ElementTree.h"

#include "foundation/text/String.h"
#include "uikit/controls/Button.h"
#include "uikit/controls/TextField.h"
#include "uikit/text/Label.h"

namespace automation {

using coregraphics::Rect;
using foundation::JSONValue;

ElementTree::ElementTree(const std::shared_ptr<uikit::Window>& window) {
    // Frames must come from the current layout; without this, a view that has just changed would
    // be read at its old place.
    window->layoutIfNeeded();
    // The window is the root: it starts out shown, and its bounds are the first clip, so anything
    // off the window never counts as showing.
    collect(window, true, window->bounds());
}

void ElementTree::collect(const std::shared_ptr<uikit::View>& view, bool shown, const Rect& clip) {
    const Rect bounds = view->bounds();
    const Rect frame(view->convertPointToView(bounds.origin, nullptr), bounds.size);
    // Once an ancestor is hidden or nearly transparent, shown stays false for every view below it.
    shown = shown && !view->isHidden() && view->alpha() >= 0.01;
    const Rect inside = coregraphics::intersectionRect(frame, clip);
    // The index is kept rather than a reference, because the recursive calls push more elements
    // and may move the vector's storage.
    const std::size_t index = elements_.size();
    elements_.push_back({view, frame, std::nullopt, 0});
    // A view that is not hidden still does not show when its clipped area is empty; a frame at (0,
    // 0, 100, 50) clipped to a rect starting at y 60 has no height left.
    if (shown && inside.width() > 0 && inside.height() > 0) {
        elements_[index].visibleRect = inside;
    }
    // Only a clipping view narrows what its subviews may show in; otherwise a child keeps the
    // ancestor's clip and may show outside its parent.
    const Rect childClip = view->clipsToBounds() ? inside : clip;
    for (const auto& subview : view->subviews()) {
        collect(subview, shown, childClip);
    }
    // Set after the recursion, this is one past the last descendant; a root at index 0 with two
    // leaf children at 1 and 2 gets 3, and the children get 2 and 3.
    elements_[index].subtreeEnd = elements_.size();
}

std::string ElementTree::text(const uikit::View& view) {
    if (const auto* label = dynamic_cast<const uikit::Label*>(&view)) {
        return label->text().value_or("");
    }
    if (const auto* button = dynamic_cast<const uikit::Button*>(&view)) {
        return button->currentTitle().value_or("");
    }
    if (const auto* field = dynamic_cast<const uikit::TextField*>(&view)) {
        const std::string text = field->text().value_or("");
        if (!field->isSecureTextEntry()) {
            return text;
        }
        // What the screen shows of a secret, and no more.
        std::string dots;
        // One dot for each character as String::characterCount counts them, so the dots match the
        // field's length rather than its byte count.
        for (std::size_t i = 0; i < foundation::String::characterCount(text); ++i) {
            dots += "\u2022";
        }
        return dots;
    }
    return "";
}

std::string ElementTree::label(const uikit::View& view) {
    if (!view.accessibilityLabel().empty()) {
        return view.accessibilityLabel();
    }
    // A text field never falls back to its text, so what is typed into it does not become its
    // label.
    if (dynamic_cast<const uikit::Label*>(&view) || dynamic_cast<const uikit::Button*>(&view)) {
        return text(view);
    }
    return "";
}

std::string ElementTree::placeholder(const uikit::View& view) {
    if (const auto* field = dynamic_cast<const uikit::TextField*>(&view)) {
        return field->placeholder().value_or("");
    }
    return "";
}

JSONValue ElementTree::describe() const {
    return describe(0);
}

JSONValue ElementTree::describe(std::size_t index) const {
    const Element& element = elements_[index];
    const uikit::View& view = *element.view;
    // Views that are not controls always report "enabled" as false.
    const auto* control = dynamic_cast<const uikit::Control*>(&view);
    JSONValue children = JSONValue::array();
    // Jumping from each child to its subtreeEnd skips its descendants, so the loop visits direct
    // children only; with the root above, it visits 1 and then 2, and stops at 3.
    for (std::size_t child = index + 1; child < element.subtreeEnd;
         child = elements_[child].subtreeEnd) {
        children.push_back(describe(child));
    }
    return {
        {"class", view.className()},
        {"identifier", view.accessibilityIdentifier()},
        {"label", label(view)},
        {"frame",
         {element.frame.x(), element.frame.y(), element.frame.width(), element.frame.height()}},
        {"text", text(view)},
        {"placeholder", placeholder(view)},
        {"enabled", control != nullptr && control->isEnabled()},
        {"hidden", view.isHidden()},
        {"visible", element.visibleRect.has_value()},
        {"firstResponder", view.isFirstResponder()},
        {"children", std::move(children)},
    };
}

// Matches are counted in tree order among showing elements only, and the one whose zero-based
// position equals selector.index is returned, so index 1 gives the second match. The
// post-increment compares before counting. A text selector also matches a field's placeholder. The
// pointer refers into this tree and lasts only as long as the tree does.
const ElementTree::Element* ElementTree::find(const Selector& selector) const {
    std::size_t matches = 0;
    for (const Element& element : elements_) {
        if (!element.visibleRect) {
            continue;
        }
        const uikit::View& view = *element.view;
        bool match = false;
        switch (selector.kind) {
            case Selector::Kind::identifier:
                match = view.accessibilityIdentifier() == selector.value;
                break;
            case Selector::Kind::label:
                match = label(view) == selector.value;
                break;
            case Selector::Kind::text:
                match = text(view) == selector.value || placeholder(view) == selector.value;
                break;
        }
        if (match && matches++ == selector.index) {
            return &element;
        }
    }
    return nullptr;
}

}  // namespace automation
