#pragma once

#include <memory>
#include <optional>
#include <string>

#include "coredata/PersistentStore.h"
#include "coredata/PersistentStoreCoordinator.h"
#include "foundation/objects/Error.h"
#include "foundation/objects/Object.h"

namespace coredata {

// A scratch pad of changes that a save writes to the coordinator's stores. Used on the
// main thread only.
class ManagedObjectContext : public foundation::Object {
  public:
    static std::shared_ptr<ManagedObjectContext> create(
        std::shared_ptr<PersistentStoreCoordinator> coordinator);

    const std::shared_ptr<PersistentStoreCoordinator>& persistentStoreCoordinator() const {
        return coordinator_;
    }

    // True while changes wait for a save.
    bool hasChanges() const { return !pendingChanges_.empty(); }
    // Records a change for the next save, which writes it into the store's metadata
    // under the key. (The stores hold no entities, so this is the change a save carries.)
    void recordChange(const std::string& key, const std::string& value);
    // Writes the pending changes; nothing to do without changes. On failure the changes
    // stay pending, so that a later save can write them.
    std::optional<foundation::Error> save();

  private:
    explicit ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator);

    std::shared_ptr<PersistentStoreCoordinator> coordinator_;
    PersistentStore::Metadata pendingChanges_;
};

}  // namespace coredata
