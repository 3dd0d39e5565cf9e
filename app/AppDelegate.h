#pragma once

#include <memory>
#include <set>

#include "coredata/PersistentContainer.h"
#include "foundation/objects/ClassInfo.h"
#include "uikit/application/ApplicationDelegate.h"
#include "uikit/views/Responder.h"

// The application's delegate: launch, the scene configuration, and the local store, which
// is made and loaded the first time it is needed.
class AppDelegate : public uikit::Responder, public uikit::ApplicationDelegate {
  public:
    bool didFinishLaunching(uikit::Application& application) override;
    std::shared_ptr<uikit::SceneConfiguration> configurationForConnecting(
        uikit::Application& application,
        const std::shared_ptr<uikit::SceneSession>& session) override;
    void didDiscardSceneSessions(
        uikit::Application& application,
        const std::set<std::shared_ptr<uikit::SceneSession>>& sessions) override;

    // The store, made and loaded on first use. Null while it cannot be loaded: the failure
    // is printed and the next use tries again, so the app keeps running without a store.
    std::shared_ptr<coredata::PersistentContainer> persistentContainer();
    // Saves the view context when it has unsaved changes; a failed save is printed.
    void saveStoreIfChanged();

    static foundation::ClassInfo describeClass();

  private:
    std::shared_ptr<coredata::PersistentContainer> persistentContainer_;
};
