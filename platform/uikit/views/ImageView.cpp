#include "uikit/views/ImageView.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

using foundation::Value;

std::shared_ptr<ImageView> ImageView::create(const coregraphics::Rect& frame) {
    return View::make<ImageView>(frame);
}

void ImageView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setUserInteractionEnabled(false);
    setContentHuggingPriority(251, LayoutConstraintAxis::horizontal);
    setContentHuggingPriority(251, LayoutConstraintAxis::vertical);
}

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
    return highlighted_ && highlightedImage_ ? highlightedImage_ : image_;
}

void ImageView::updateContents() {
    layer()->setContents(displayedImage());
    invalidateIntrinsicContentSize();
}

coregraphics::Size ImageView::intrinsicContentSize() const {
    if (auto image = displayedImage()) {
        return image->size();
    }
    return View::intrinsicContentSize();
}

foundation::ClassInfo ImageView::describeClass() {
    // Storyboard images arrive as image objects, or none when the named image is missing.
    auto imageSetter = [](void (ImageView::*set)(std::shared_ptr<Image>)) {
        return [set](ImageView& view, const Value& v) {
            if (auto image = Image::fromValue(v)) {
                (view.*set)(*image);
            }
        };
    };
    return foundation::ClassBuilder<ImageView>("UIImageView", "UIView")
        .property("image", imageSetter(&ImageView::setImage),
                  [](const ImageView& view) { return Image::toValue(view.image()); })
        .property("highlightedImage", imageSetter(&ImageView::setHighlightedImage),
                  [](const ImageView& view) { return Image::toValue(view.highlightedImage()); })
        .property(
            "highlighted",
            [](ImageView& view, const Value& v) {
                if (auto highlighted = foundation::flagValue(v)) {
                    view.setHighlighted(*highlighted);
                }
            },
            [](const ImageView& view) { return Value(view.isHighlighted()); })
        .build();
}

}  // namespace uikit
