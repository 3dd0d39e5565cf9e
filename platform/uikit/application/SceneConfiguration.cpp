/*
 * Builds a scene configuration from its name and role; the delegate class and storyboard stay
 * empty until set.
 */
#include "uikit/application/SceneConfiguration.h"

namespace uikit {

std::shared_ptr<SceneConfiguration> SceneConfiguration::create(std::string name, std::string role) {
    auto configuration = std::make_shared<SceneConfiguration>();
    configuration->name_ = std::move(name);
    configuration->role_ = std::move(role);
    return configuration;
}

}  // namespace uikit
