/*
 * The application delegate accepts launch and hands each connecting scene the "Default
 * Configuration" for that session's role. It also owns the local store: persistentContainer makes
 * and loads it on first use, and saveStoreIfChanged saves through it. The scene delegate calls
 * saveStoreIfChanged when its scene goes to the background.
 */
#include "AppDelegate.h"

#include <optional>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/Console.h"
#include "foundation/objects/Error.h"

namespace {

void printUnresolved(const foundation::Error& error) {
    foundation::Console::print("Unresolved error " + error.description() + ", " +
                               error.userInfoDescription());
}

}  // namespace

bool AppDelegate::didFinishLaunching(uikit::Application&) {
    return true;
}

std::shared_ptr<uikit::SceneConfiguration> AppDelegate::configurationForConnecting(
    uikit::Application&, const std::shared_ptr<uikit::SceneSession>& session) {
    return uikit::SceneConfiguration::create("Default Configuration", session->role());
}

void AppDelegate::didDiscardSceneSessions(uikit::Application&,
                                          const std::set<std::shared_ptr<uikit::SceneSession>>&) {}

std::shared_ptr<coredata::PersistentContainer> AppDelegate::persistentContainer() {
    if (persistentContainer_) {
        return persistentContainer_;
    }
    auto container = coredata::PersistentContainer::create("FenwoIos");
    bool loaded = true;
    // The handler sets loaded only through this reference, so the check below sees only a failure
    // reported before loadPersistentStores returns.
    container->loadPersistentStores([&loaded](const coredata::StoreDescription&,
                                              const std::optional<foundation::Error>& error) {
        if (error) {
            // The process goes on without the store rather than stopping.
            printUnresolved(*error);
            loaded = false;
        }
    });
    // The container is kept only after a clean load; otherwise the member stays null and the next
    // call builds a fresh container.
    if (loaded) {
        persistentContainer_ = container;
    }
    return persistentContainer_;
}

void AppDelegate::saveStoreIfChanged() {
    // This may be the store's first use, so saving can also create and load the store.
    auto container = persistentContainer();
    if (!container) {
        return;
    }
    auto context = container->viewContext();
    if (!context->hasChanges()) {
        return;
    }
    if (auto error = context->save()) {
        printUnresolved(*error);
    }
}

foundation::ClassInfo AppDelegate::describeClass() {
    return foundation::ClassBuilder<AppDelegate>("AppDelegate", "UIResponder").build();
}
