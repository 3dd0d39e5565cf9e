/*
 * Ties a named model and store together. The constructor makes the coordinator and a view context
 * on it. loadPersistentStores reads the model from the main bundle once, then asks the coordinator
 * to open the SQLite store in the data directory and reports the outcome through the completion.
 */
#include "coredata/PersistentContainer.h"

#include "coredata/CocoaError.h"
#include "foundation/storage/Bundle.h"
#include "foundation/storage/FileLocations.h"

namespace coredata {

PersistentContainer::PersistentContainer(std::string name)
    : name_(std::move(name)),
      coordinator_(PersistentStoreCoordinator::create()),
      viewContext_(ManagedObjectContext::create(coordinator_)) {}

std::shared_ptr<PersistentContainer> PersistentContainer::create(const std::string& name) {
    return std::shared_ptr<PersistentContainer>(new PersistentContainer(name));
}

void PersistentContainer::loadPersistentStores(const LoadCompletion& completion) {
    auto description = storeDescription();
    std::optional<foundation::Error> error = loadModel();
    if (!error) {
        // This is skipped when the model failed, so the completion gets the model error and no
        // store is opened.
        error = coordinator_->addPersistentStore(description, *model_);
    }
    completion(description, error);
}

StoreDescription PersistentContainer::storeDescription() const {
    // A data directory that could not be made shows when SQLite cannot open the file.
    return StoreDescription(foundation::FileLocations::dataDirectory() / (name_ + ".sqlite"));
}

std::optional<foundation::Error> PersistentContainer::loadModel() {
    // A model read by an earlier call is kept, so a retry after a store failure does not read the
    // file again.
    if (model_) {
        return std::nullopt;
    }
    auto bundle = foundation::Bundle::main();
    auto path = bundle->pathForResource(name_, "model");
    if (!path) {
        return CocoaError::file(CocoaError::persistentStoreOperationError,
                                bundle->resourcePath() / (name_ + ".model"),
                                "Failed to load model named " + name_);
    }
    std::string failureReason;
    model_ = ManagedObjectModel::load(*path, failureReason);
    if (!model_) {
        // Here the file was found but its content was rejected, and the reason from load becomes
        // the error's reason.
        return CocoaError::file(CocoaError::fileReadCorruptFileError, *path, failureReason);
    }
    return std::nullopt;
}

}  // namespace coredata
