#pragma once

#include <memory>

#include "coregraphics/Geometry.h"
#include "foundation/objects/Object.h"

namespace uikit {

class View;

// One finger on the screen. Its location is kept in the space it was given in (the window's,
// or a view's) and read in any view's coordinates; moving the finger moves the same touch.
class Touch : public foundation::Object {
  public:
    using Point = coregraphics::Point;

    // A touch at a point in window coordinates: those of the top of the touched view's tree.
    static std::shared_ptr<Touch> create(Point windowLocation);
    // A touch at a point in the view's coordinates.
    static std::shared_ptr<Touch> create(Point location, std::shared_ptr<View> view);

    // The location in the view's coordinates; a null view gives window coordinates.
    Point locationInView(const View* view) const;
    // The finger moves to a point in the space the touch was made in.
    void moveTo(Point location) { location_ = location; }

  private:
    Point location_;
    std::shared_ptr<View> view_;  // null: window coordinates
};

using TouchRef = std::shared_ptr<Touch>;

}  // namespace uikit
