#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "coredata/ManagedObjectContext.h"
#include "coredata/ManagedObjectModel.h"
#include "coredata/PersistentStoreCoordinator.h"
#include "coredata/StoreDescription.h"
#include "foundation/objects/Error.h"
#include "foundation/objects/Object.h"

namespace coredata {

// The model named like the container, read from <name>.model in the main bundle, and
// its SQLite store <data directory>/<name>.sqlite, with the context the main thread
// saves through.
class PersistentContainer : public foundation::Object {
  public:
    using LoadCompletion =
        std::function<void(const StoreDescription&, const std::optional<foundation::Error>&)>;

    static std::shared_ptr<PersistentContainer> create(const std::string& name);

    const std::string& name() const { return name_; }
    // Loads the model and opens the store, then calls the completion once for the store,
    // before returning, with the error when either failed. After a failure it may be
    // called again; a store already loaded is not opened again.
    void loadPersistentStores(const LoadCompletion& completion);

    // Null until a load has read it.
    const std::shared_ptr<ManagedObjectModel>& managedObjectModel() const { return model_; }
    const std::shared_ptr<PersistentStoreCoordinator>& persistentStoreCoordinator() const {
        return coordinator_;
    }
    const std::shared_ptr<ManagedObjectContext>& viewContext() const { return viewContext_; }

  private:
    explicit PersistentContainer(std::string name);

    // The store's place in the data directory; an error when that cannot be made.
    StoreDescription storeDescription() const;
    std::optional<foundation::Error> loadModel();

    std::string name_;
    std::shared_ptr<ManagedObjectModel> model_;
    std::shared_ptr<PersistentStoreCoordinator> coordinator_;
    std::shared_ptr<ManagedObjectContext> viewContext_;
};

}  // namespace coredata
