#pragma once

#include <memory>
#include <string>

#include "foundation/objects/Object.h"

namespace uikit {

// The role of a scene session that shows the app's windows on the device's screen.
inline constexpr const char* windowApplicationSessionRole = "UIWindowSceneSessionRoleApplication";

// What a scene is made of: its name and role, and (from the scene manifest) the class of
// its delegate and the storyboard that builds its window.
class SceneConfiguration : public foundation::Object {
  public:
    static std::shared_ptr<SceneConfiguration> create(std::string name, std::string role);

    const std::string& name() const { return name_; }
    const std::string& role() const { return role_; }
    const std::string& delegateClassName() const { return delegateClassName_; }
    void setDelegateClassName(std::string name) { delegateClassName_ = std::move(name); }
    const std::string& storyboardName() const { return storyboardName_; }
    void setStoryboardName(std::string name) { storyboardName_ = std::move(name); }

  private:
    std::string name_;
    std::string role_;
    std::string delegateClassName_;
    std::string storyboardName_;
};

}  // namespace uikit
