/*
 * Builds a tab bar item from a title and images; a null selected image makes selectedImage() fall
 * back to the plain image.
 */
#include "uikit/controllers/TabBarItem.h"

namespace uikit {

std::shared_ptr<TabBarItem> TabBarItem::create(std::optional<std::string> title,
                                               std::shared_ptr<Image> image,
                                               std::shared_ptr<Image> selectedImage) {
    auto item = std::make_shared<TabBarItem>();
    item->title_ = std::move(title);
    item->image_ = std::move(image);
    item->selectedImage_ = std::move(selectedImage);
    return item;
}

}  // namespace uikit
