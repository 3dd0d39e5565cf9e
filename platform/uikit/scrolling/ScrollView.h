#pragma once

#include <memory>

#include "uikit/views/View.h"

namespace uikit {

// A view that shows part of a larger content: the part that starts at the content offset,
// which is the origin of its bounds, so subviews are placed in content coordinates. Nothing
// scrolls by touch here; code and tests move the offset.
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

    static foundation::ClassInfo describeClass();

  private:
    Size contentSize_;
};

}  // namespace uikit
