#include "uikit/storyboards/Storyboard.h"

#include <map>
#include <mutex>

#include "foundation/storage/Bundle.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/storyboards/ObjectGraphBuilder.h"

namespace uikit {

namespace {

// Storyboards are parsed once and kept; a file changed since is parsed again.
std::shared_ptr<const pugi::xml_document> parse(const std::filesystem::path& file) {
    using Key = std::pair<std::filesystem::path, std::filesystem::file_time_type>;
    static std::mutex mutex;
    static std::map<Key, std::shared_ptr<const pugi::xml_document>> parsed;
    std::error_code ignored;
    const Key key{file, std::filesystem::last_write_time(file, ignored)};
    std::lock_guard lock(mutex);
    if (auto it = parsed.find(key); it != parsed.end()) {
        return it->second;
    }
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = document->load_file(file.c_str());
    if (!result) {
        throw StoryboardError("The storyboard " + file.string() + " cannot be read: " +
                              result.description() + " at offset " + std::to_string(result.offset));
    }
    parsed[key] = document;
    return document;
}

}  // namespace

std::shared_ptr<Storyboard> Storyboard::named(const std::string& name) {
    auto file = foundation::Bundle::main()->pathForResource(name, "storyboard", "storyboards");
    if (!file) {
        throw StoryboardError("Could not find a storyboard named '" + name + "' in bundle");
    }
    return fromFile(*file, name);
}

std::shared_ptr<Storyboard> Storyboard::fromFile(const std::filesystem::path& file,
                                                 const std::string& name) {
    auto storyboard = std::make_shared<Storyboard>();
    storyboard->name_ = name;
    storyboard->document_ = parse(file);
    return storyboard;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() {
    auto root = document_->child("storyboard");
    const std::string initial = root.attribute("initialScene").as_string();
    if (initial.empty()) {
        throw StoryboardError("Storyboard (" + name_ + ") has no initial view controller");
    }
    return instantiateScene(initial);
}

std::shared_ptr<ViewController> Storyboard::instantiateViewController(
    const std::string& identifier) {
    auto scene = document_->child("storyboard")
                     .find_child_by_attribute("scene", "identifier", identifier.c_str());
    if (!scene) {
        throw StoryboardError("Storyboard (" + name_ +
                              ") doesn't contain a view controller with identifier '" + identifier +
                              "'");
    }
    return build(scene);
}

std::shared_ptr<ViewController> Storyboard::instantiateScene(const std::string& sceneId) {
    auto scene =
        document_->child("storyboard").find_child_by_attribute("scene", "id", sceneId.c_str());
    if (!scene) {
        throw StoryboardError("Storyboard (" + name_ + ") doesn't contain a scene '" + sceneId +
                              "'");
    }
    return build(scene);
}

std::shared_ptr<ViewController> Storyboard::build(const pugi::xml_node& scene) {
    return ObjectGraphBuilder(sharedAs<Storyboard>(), document_).buildScene(scene);
}

std::vector<Storyboard::SceneName> Storyboard::sceneNames() const {
    std::vector<SceneName> names;
    for (const pugi::xml_node& scene : document_->child("storyboard").children("scene")) {
        names.push_back({scene.attribute("id").value(), scene.attribute("identifier").value()});
    }
    return names;
}

}  // namespace uikit
