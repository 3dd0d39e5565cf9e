#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "coredata/ManagedObjectModel.h"
#include "coredata/PersistentStore.h"
#include "coredata/StoreDescription.h"
#include "foundation/objects/Error.h"
#include "foundation/objects/Object.h"

namespace coredata {

// The stores a context saves into.
class PersistentStoreCoordinator : public foundation::Object {
  public:
    static std::shared_ptr<PersistentStoreCoordinator> create();

    // Opens the described store for the model. A store already added is not opened again.
    std::optional<foundation::Error> addPersistentStore(const StoreDescription& description,
                                                        const ManagedObjectModel& model);
    const std::vector<std::shared_ptr<PersistentStore>>& persistentStores() const {
        return stores_;
    }
    // Writes the changes into every store; an error when there is no store to write to.
    std::optional<foundation::Error> save(const PersistentStore::Metadata& changes);

  private:
    std::vector<std::shared_ptr<PersistentStore>> stores_;
};

}  // namespace coredata
