#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/objects/Object.h"

namespace foundation {

// A folder of resources the app reaches by name. The main bundle is the "resources" folder
// beside the executable, laid out as:
//
//   images/<name>.png, images/<name>@2x.png
//   storyboards/<name>.storyboard
//   nibs/<name>.nib
//   Info.json                  the scene manifest
//   <name>.model               a persistent-store model
class Bundle : public Object {
  public:
    static std::shared_ptr<Bundle> create(std::filesystem::path resourcePath);

    // The bundle the app ships with, or the one a test pointed it at.
    static std::shared_ptr<Bundle> main();
    // Points the main bundle at another folder (tests give their own resources); an empty
    // path restores the folder beside the executable.
    static void setMainResourcePath(const std::filesystem::path& resourcePath);

    explicit Bundle(std::filesystem::path resourcePath);

    const std::filesystem::path& resourcePath() const { return resourcePath_; }

    // The file <subdirectory>/<name>.<extension> in the bundle (no dot when the extension
    // is empty), or nothing when it is missing. Names are plain file names: one that could
    // leave the bundle (a path separator, "." or "..") finds nothing.
    std::optional<std::filesystem::path> pathForResource(std::string_view name,
                                                         std::string_view extension,
                                                         std::string_view subdirectory = {}) const;

    std::filesystem::path imagesPath() const { return resourcePath_ / "images"; }
    std::filesystem::path storyboardsPath() const { return resourcePath_ / "storyboards"; }
    std::filesystem::path nibsPath() const { return resourcePath_ / "nibs"; }
    std::filesystem::path infoPath() const { return resourcePath_ / "Info.json"; }

  private:
    std::filesystem::path resourcePath_;
};

}  // namespace foundation
