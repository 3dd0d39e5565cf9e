#pragma once

#include <memory>

#include "uikit/views/Image.h"
#include "uikit/views/View.h"

namespace uikit {

// A view that shows an image, scaled by its content mode: the image (or, while highlighted,
// the highlighted image when there is one) becomes its layer's contents. Image views ignore
// touches by default.
class ImageView : public View {
  public:
    static std::shared_ptr<ImageView> create(const coregraphics::Rect& frame = {});

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(std::shared_ptr<Image> image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // The image shown now.
    std::shared_ptr<Image> displayedImage() const;

    // The image's size in points; no intrinsic size without an image. Image views hug their
    // content at 251.
    coregraphics::Size intrinsicContentSize() const override;

    static foundation::ClassInfo describeClass();

  protected:
    void initWithFrame(const Rect& frame) override;
    bool initWithCoder(const foundation::Coder& coder) override;

  private:
    void updateContents();

    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace uikit
