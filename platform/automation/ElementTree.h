#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/Selector.h"
#include "coregraphics/Geometry.h"
#include "foundation/json/JSONValue.h"
#include "uikit/controllers/Window.h"

namespace automation {

// What the channel sees of a window: every view in tree order (a view before its subviews,
// subviews in order), with its frame in window points and the part of it that shows. A view
// shows when neither it nor an ancestor is hidden or nearly transparent (alpha below 0.01)
// and some of it lies inside the window and inside every ancestor that clips.
class ElementTree {
  public:
    struct Element {
        std::shared_ptr<uikit::View> view;
        coregraphics::Rect frame;
        std::optional<coregraphics::Rect> visibleRect;  // none when it does not show
        std::size_t subtreeEnd = 0;                     // the index after its last descendant
    };

    // Lays the window out first, as the screen does before it shows a frame.
    explicit ElementTree(const std::shared_ptr<uikit::Window>& window);

    // The window and its views as the "tree" answer gives them.
    foundation::JSONValue describe() const;
    // The showing element the selector picks; null when there is none.
    const Element* find(const Selector& selector) const;

    // What an element reads as: its text (a label's, a button's current title, a field's
    // as drawn, so a secure field gives dots), its accessibility label (the one set, else
    // its text for a label or button) and a field's placeholder; empty when it has none.
    static std::string text(const uikit::View& view);
    static std::string label(const uikit::View& view);
    static std::string placeholder(const uikit::View& view);

  private:
    void collect(const std::shared_ptr<uikit::View>& view, bool shown,
                 const coregraphics::Rect& clip);
    foundation::JSONValue describe(std::size_t index) const;

    std::vector<Element> elements_;
};

}  // namespace automation
