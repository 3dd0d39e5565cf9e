#pragma once

#include <memory>
#include <string>

#include "foundation/objects/Object.h"
#include "uikit/application/SceneConfiguration.h"

namespace uikit {

// One session of a scene: its role, a stable identifier, and the configuration it was
// connected with.
class SceneSession : public foundation::Object {
  public:
    static std::shared_ptr<SceneSession> create(std::string role);

    const std::string& role() const { return role_; }
    const std::string& persistentIdentifier() const { return persistentIdentifier_; }
    std::shared_ptr<SceneConfiguration> configuration() const { return configuration_; }
    void setConfiguration(std::shared_ptr<SceneConfiguration> configuration) {
        configuration_ = std::move(configuration);
    }

  private:
    std::string role_;
    std::string persistentIdentifier_;
    std::shared_ptr<SceneConfiguration> configuration_;
};

}  // namespace uikit
