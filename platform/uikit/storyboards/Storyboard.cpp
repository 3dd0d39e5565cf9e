/*
 * Loads a storyboard document once and builds view controllers from its scenes on request. The
 * factories parse the file or bytes into a shared InterfaceDocument and record the name used in
 * error messages. Each instantiate call finds a scene element under the root "storyboard" node and
 * passes it to a new ObjectGraphBuilder, so every call returns a separately built graph. A lookup
 * that matches nothing throws StoryboardError.
 */
#include "uikit/storyboards/Storyboard.h"

#include "foundation/storage/Bundle.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/storyboards/InterfaceDocument.h"
#include "uikit/storyboards/ObjectGraphBuilder.h"

namespace uikit {

std::shared_ptr<Storyboard> Storyboard::named(const std::string& name) {
    // An empty result means the resource is missing from the main bundle, which is reported
    // instead of handing on a path.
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
    // The returned document is kept through a shared pointer, so builders created later can hold
    // it alongside this storyboard.
    storyboard->document_ = InterfaceDocument::load(file, "storyboard");
    return storyboard;
}

std::shared_ptr<Storyboard> Storyboard::fromData(std::string_view bytes, const std::string& name) {
    auto storyboard = std::make_shared<Storyboard>();
    storyboard->name_ = name;
    storyboard->document_ = InterfaceDocument::parse(bytes, "storyboard " + name);
    return storyboard;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() {
    // pugixml's as_string yields an empty string for a missing attribute, so a missing
    // initialScene and an empty one both land in the throw below.
    const std::string initial =
        document_->xml().child("storyboard").attribute("initialScene").as_string();
    if (initial.empty()) {
        throw StoryboardError("Storyboard (" + name_ + ") has no initial view controller");
    }
    return instantiateScene(initial);
}

std::shared_ptr<ViewController> Storyboard::instantiateViewController(
    const std::string& identifier) {
    // The first scene whose identifier attribute equals the argument wins, so if two scenes share
    // an identifier the later one is never reached; a miss gives an empty node that tests false.
    auto scene = document_->xml()
                     .child("storyboard")
                     .find_child_by_attribute("scene", "identifier", identifier.c_str());
    if (!scene) {
        throw StoryboardError("Storyboard (" + name_ +
                              ") doesn't contain a view controller with identifier '" + identifier +
                              "'");
    }
    // The builder receives this storyboard and the parsed document.
    return ObjectGraphBuilder(sharedAs<Storyboard>(), document_).buildScene(scene);
}

std::shared_ptr<ViewController> Storyboard::instantiateScene(const std::string& sceneId) {
    auto scene = document_->xml()
                     .child("storyboard")
                     .find_child_by_attribute("scene", "id", sceneId.c_str());
    if (!scene) {
        throw StoryboardError("Storyboard (" + name_ + ") doesn't contain a scene '" + sceneId +
                              "'");
    }
    return ObjectGraphBuilder(sharedAs<Storyboard>(), document_).buildScene(scene);
}

std::vector<Storyboard::SceneName> Storyboard::sceneNames() const {
    std::vector<SceneName> names;
    // Scenes are visited in document order; a scene with no identifier attribute yields "" there,
    // because pugixml's value() returns an empty string for a missing attribute.
    for (const pugi::xml_node& scene : document_->xml().child("storyboard").children("scene")) {
        names.push_back({scene.attribute("id").value(), scene.attribute("identifier").value()});
    }
    return names;
}

}  // namespace uikit
