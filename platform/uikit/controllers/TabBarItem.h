#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/objects/Object.h"
#include "uikit/views/Image.h"

namespace uikit {

// What a tab bar shows for one controller: a title and an image (and another while selected).
class TabBarItem : public foundation::Object {
  public:
    static std::shared_ptr<TabBarItem> create(std::optional<std::string> title,
                                              std::shared_ptr<Image> image,
                                              std::shared_ptr<Image> selectedImage = nullptr);

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
    // The selected image, else the image.
    std::shared_ptr<Image> selectedImage() const {
        return selectedImage_ ? selectedImage_ : image_;
    }
    void setSelectedImage(std::shared_ptr<Image> image) { selectedImage_ = std::move(image); }

  private:
    std::optional<std::string> title_;
    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> selectedImage_;
};

}  // namespace uikit
