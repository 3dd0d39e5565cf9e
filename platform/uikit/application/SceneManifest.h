#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "uikit/application/SceneConfiguration.h"

namespace uikit {

// The scene manifest the app ships in its bundle ("Info.json"): for each session role, the
// scene configurations with their delegate class and storyboard.
class SceneManifest {
  public:
    // Thrown when the manifest is missing or malformed; the message names what is wrong.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    static SceneManifest load(const std::filesystem::path& file);
    // The manifest in the main bundle.
    static SceneManifest main();

    // A copy of the configuration with that name and role, or null when there is none.
    std::shared_ptr<SceneConfiguration> configuration(const std::string& name,
                                                      const std::string& role) const;

  private:
    void readConfigurations(const nlohmann::json& root);

    std::vector<std::shared_ptr<SceneConfiguration>> configurations_;
};

}  // namespace uikit
