/*
 * Reads the scene manifest JSON and keeps one scene configuration per entry under
 * UIApplicationSceneManifest/UISceneConfigurations, grouped by session role. load parses the file,
 * and readConfigurations turns each role's entries into configurations. configuration answers
 * lookups with fresh copies. Any failure, from a missing file, text that is not a JSON object, or
 * an entry of the wrong shape, surfaces as SceneManifest::Error.
 */
#include "uikit/application/SceneManifest.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "foundation/storage/Bundle.h"

namespace uikit {

SceneManifest SceneManifest::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw Error("Could not find the scene manifest " + file.string());
    }
    // Parsing runs with exceptions off, so bad JSON comes back as a discarded value and gets the
    // same error as a root that is not an object.
    nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw Error("The scene manifest " + file.string() + " is not a JSON object");
    }
    SceneManifest manifest;
    try {
        manifest.readConfigurations(root);
    } catch (const nlohmann::json::exception& error) {
        throw Error("The scene manifest " + file.string() + " is malformed: " + error.what());
    }
    return manifest;
}

void SceneManifest::readConfigurations(const nlohmann::json& root) {
    // A manifest without this path yields an empty object, so it loads with no configurations
    // rather than failing. A missing name, delegate or storyboard key becomes an empty string.
    auto roles = root.value("/UIApplicationSceneManifest/UISceneConfigurations"_json_pointer,
                            nlohmann::json::object());
    for (const auto& [role, entries] : roles.items()) {
        for (const auto& entry : entries) {
            auto configuration =
                SceneConfiguration::create(entry.value("UISceneConfigurationName", ""), role);
            configuration->setDelegateClassName(entry.value("UISceneDelegateClassName", ""));
            configuration->setStoryboardName(entry.value("UISceneStoryboardFile", ""));
            configurations_.push_back(std::move(configuration));
        }
    }
}

SceneManifest SceneManifest::main() {
    auto file = foundation::Bundle::main()->pathForResource("Info", "json");
    if (!file) {
        throw Error("Could not find the scene manifest Info.json in the main bundle");
    }
    return load(*file);
}

std::shared_ptr<SceneConfiguration> SceneManifest::configuration(const std::string& name,
                                                                 const std::string& role) const {
    // The scan is linear and the first match wins when two entries share a name and role. A new
    // configuration is returned, so a caller's edits never reach the stored one.
    for (const auto& found : configurations_) {
        if (found->name() == name && found->role() == role) {
            auto copy = SceneConfiguration::create(name, role);
            copy->setDelegateClassName(found->delegateClassName());
            copy->setStoryboardName(found->storyboardName());
            return copy;
        }
    }
    return nullptr;
}

}  // namespace uikit
