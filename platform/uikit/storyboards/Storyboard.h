#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/objects/Object.h"
#include "uikit/storyboards/StoryboardError.h"

namespace uikit {

class InterfaceDocument;
class ViewController;

// A storyboard file of the bundle: scenes that are instantiated on demand, each time as a
// fresh graph of objects. Every failure throws StoryboardError naming what is missing.
class Storyboard : public foundation::Object {
  public:
    // The storyboard "storyboards/NAME.storyboard" of the main bundle.
    static std::shared_ptr<Storyboard> named(const std::string& name);
    static std::shared_ptr<Storyboard> fromFile(const std::filesystem::path& file,
                                                const std::string& name);
    // A storyboard of bytes in the file format, parsed on their own (nothing is kept).
    static std::shared_ptr<Storyboard> fromData(std::string_view bytes, const std::string& name);

    const std::string& name() const { return name_; }
    std::shared_ptr<ViewController> instantiateInitialViewController();
    // The scene whose storyboard identifier is `identifier`.
    std::shared_ptr<ViewController> instantiateViewController(const std::string& identifier);
    // The scene whose id is `sceneId` (segues and relationships point at scenes by id).
    std::shared_ptr<ViewController> instantiateScene(const std::string& sceneId);
    // Every scene's id and storyboard identifier (empty when it has none), in the file's
    // order.
    struct SceneName {
        std::string id;
        std::string identifier;
    };
    std::vector<SceneName> sceneNames() const;

  private:
    std::string name_;
    // Parsed once per file and shared by every storyboard object made from it.
    std::shared_ptr<const InterfaceDocument> document_;
};

}  // namespace uikit
