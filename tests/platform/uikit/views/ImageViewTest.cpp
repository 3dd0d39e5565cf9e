/*
 * Checks that an image view shows its image through its layer's contents and takes the image's
 * size as its intrinsic size, and swaps in the highlighted image only when one is set. It also
 * checks that a view made by class name from the registry takes its image and highlighted state by
 * key.
 */
#include <gtest/gtest.h>

#include "foundation/objects/ClassRegistry.h"
#include "uikit/RegisterClasses.h"
#include "uikit/views/ImageView.h"

namespace {

using uikit::Image;
using uikit::ImageView;
using uikit::View;

TEST(ImageViewTest, ShowsItsImageAndTakesItsSize) {
    auto star = Image::named("filled_star");
    auto empty = Image::named("empty_star");
    ASSERT_NE(star, nullptr);

    auto view = ImageView::create();
    EXPECT_FALSE(view->isUserInteractionEnabled());
    EXPECT_EQ(view->intrinsicContentSize(),
              (coregraphics::Size{View::noIntrinsicMetric, View::noIntrinsicMetric}));
    view->setImage(star);
    EXPECT_EQ(view->intrinsicContentSize(), star->size());
    EXPECT_EQ(view->layer()->contents(), star);

    // Highlighting without a highlighted image leaves the plain image displayed; setting one while
    // highlighted puts it straight into the layer.
    view->setHighlighted(true);
    EXPECT_EQ(view->displayedImage(), star) << "no highlighted image: the image stays";
    view->setHighlightedImage(empty);
    EXPECT_EQ(view->layer()->contents(), empty);
    view->setHighlighted(false);
    view->setImage(nullptr);
    EXPECT_EQ(view->layer()->contents(), nullptr);
}

TEST(ImageViewTest, AStoryboardSetsItsImageByKey) {
    uikit::registerClasses();
    auto view = std::dynamic_pointer_cast<ImageView>(
        foundation::ClassRegistry::shared().instantiate("UIImageView"));
    ASSERT_NE(view, nullptr);
    auto star = Image::named("filled_star");
    EXPECT_TRUE(view->setValueForKey("image", foundation::ObjectRef(star)));
    EXPECT_EQ(view->image(), star);
    // A view is an object but not an image, so this call changes nothing.
    view->setValueForKey("image", foundation::ObjectRef(View::create()));
    EXPECT_EQ(view->image(), star) << "an object that is no image is ignored";
    EXPECT_TRUE(view->setValueForKey("image", foundation::Value{}));
    EXPECT_EQ(view->image(), nullptr);
    EXPECT_TRUE(view->setValueForKey("highlighted", true));
    EXPECT_TRUE(view->isHighlighted());
}

}  // namespace
