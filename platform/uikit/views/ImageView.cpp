/*
 * Shows an image view's normal or highlighted image. Every setter ends in updateContents, which
 * puts the chosen image into the layer and invalidates the intrinsic size so layout sees the new
 * image size. The two init paths share the same defaults.
 */
#include "uikit/views/ImageView.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

using foundation::Value;

std::shared_ptr<ImageView> ImageView::create(const coregraphics::Rect& frame) {
    return View::make<ImageView>(frame);
}

// Runs the base setup first, then sets this class's defaults: no interaction and a hugging
// priority of 251 on both axes.
void ImageView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setUserInteractionEnabled(false);
    setContentHuggingPriority(251, LayoutConstraintAxis::horizontal);
    setContentHuggingPriority(251, LayoutConstraintAxis::vertical);
}

// The defaults go in before the base decodes, so values stored in the coder (such as
// userInteractionEnabled) override them.
bool ImageView::initWithCoder(const foundation::Coder& coder) {
    setUserInteractionEnabled(false);
    setContentHuggingPriority(251, LayoutConstraintAxis::horizontal);
    setContentHuggingPriority(251, LayoutConstraintAxis::vertical);
    return View::initWithCoder(coder);
}

void ImageView::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    updateContents();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image) {
    highlightedImage_ = std::move(image);
    updateContents();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updateContents();
}

std::shared_ptr<Image> ImageView::displayedImage() const {
    // When highlighted but without a highlighted image, the plain image shows.
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

void ImageView::updateContents() {
    layer()->setContents(displayedImage());
    invalidateIntrinsicContentSize();
}

// Follows the image that is currently shown, so switching highlight can change the size. With no
// image it uses the base's no-metric size.
coregraphics::Size ImageView::intrinsicContentSize() const {
    if (auto image = displayedImage()) {
        return image->size();
    }
    return View::intrinsicContentSize();
}

// Registered as "UIImageView" with "UIView" as its parent class. Each property setter goes through
// the same update path as calls from code.
foundation::ClassInfo ImageView::describeClass() {
    // Storyboard images arrive as image objects, or none when the named image is missing.
    return foundation::ClassBuilder<ImageView>("UIImageView", "UIView")
        .property("image", &ImageView::setImage, &ImageView::image)
        .property("highlightedImage", &ImageView::setHighlightedImage, &ImageView::highlightedImage)
        .property("highlighted", &ImageView::setHighlighted, &ImageView::isHighlighted)
        .build();
}

}  // namespace uikit
