#pragma once

#include <memory>
#include <optional>

#include "uikit/scrolling/ScrollPhysics.h"
#include "uikit/views/View.h"

namespace uikit {

// A view that shows part of a larger content: the part that starts at the content offset,
// which is the origin of its bounds, so subviews are placed in content coordinates.
//
// A finger drags the content on each axis where it is larger than the view (past an end
// it follows at half the distance, as a rubber band). Let go, the content glides with the
// finger's last speed and bounces back from the ends (see ScrollPhysics), as its frame
// clock advances it by the time that passed; a new touch stops it. The wheel moves it within
// its range. A touch that hardly moved is a tap, which didTap hears.
class ScrollView : public View {
  public:
    using Size = coregraphics::Size;

    static std::shared_ptr<ScrollView> create(const Rect& frame = {});

    Point contentOffset() const { return bounds().origin; }
    // Moves the visible part and asks for layout, so that views which tile their content
    // (tables, collections) show what has come into view.
    void setContentOffset(const Point& offset);
    const Size& contentSize() const { return contentSize_; }
    void setContentSize(const Size& size) { contentSize_ = size; }
    // The largest offset on each axis (the smallest is zero).
    Point maximumContentOffset() const;

    bool isDragging() const { return drag_.has_value(); }
    bool isDecelerating() const;
    // Moves the gliding or bouncing content on by the seconds given; false once it rests.
    bool advanceScrolling(double seconds);
    // The wheel or touchpad turned by a distance in points (positive: towards larger offsets).
    void scrollByWheel(CGFloat dx, CGFloat dy);

    void touchesBegan(const Touches& touches, const Event* event) override;
    void touchesMoved(const Touches& touches, const Event* event) override;
    void touchesEnded(const Touches& touches, const Event* event) override;
    void touchesCancelled(const Touches& touches, const Event* event) override;

    static foundation::ClassInfo describeClass();

  protected:
    // A tap at a point in content coordinates (a table selects the row there).
    virtual void didTap(Point location);

  private:
    struct Drag {
        Point lastLocation;  // in window coordinates: the content moves under the finger
        double lastTime = 0;
        Point velocity;          // points per second, in offset terms
        Point offset;            // where the finger has put the content, before the rubber band
        Point start;             // in window coordinates
        bool travelled = false;  // moved further than a tap may
    };

    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    // The offset shown for one the finger asks for: past an end, half as far.
    Point rubberBanded(Point offset) const;

    Size contentSize_;
    std::optional<Drag> drag_;
    ScrollPhysics horizontal_;
    ScrollPhysics vertical_;
};

}  // namespace uikit
