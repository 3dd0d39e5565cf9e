/*
 * Keeps the opened stores in the order they were added. Adding checks by path so that one file is
 * opened once, and a save writes the changes into each store in turn.
 */
#include "coredata/PersistentStoreCoordinator.h"

#include <algorithm>

#include "coredata/CocoaError.h"

namespace coredata {

std::shared_ptr<PersistentStoreCoordinator> PersistentStoreCoordinator::create() {
    return std::make_shared<PersistentStoreCoordinator>();
}

std::optional<foundation::Error> PersistentStoreCoordinator::addPersistentStore(
    const StoreDescription& description, const ManagedObjectModel& model) {
    // Paths are compared lexically, not resolved, so two different spellings of the same file
    // count as different stores.
    bool added = std::any_of(stores_.begin(), stores_.end(), [&](const auto& store) {
        return store->description().path() == description.path();
    });
    if (added) {
        return std::nullopt;
    }
    std::optional<foundation::Error> error;
    // A failed open leaves stores_ unchanged and returns the error that open set.
    if (auto store = PersistentStore::open(description, model, error)) {
        stores_.push_back(std::move(store));
    }
    return error;
}

std::optional<foundation::Error> PersistentStoreCoordinator::save(
    const PersistentStore::Metadata& changes) {
    if (stores_.empty()) {
        return CocoaError::make(CocoaError::coreDataError,
                                "This coordinator has no persistent stores. It cannot perform a "
                                "save operation.");
    }
    // The loop stops at the first store that fails; stores before it keep the changes they already
    // committed.
    for (const auto& store : stores_) {
        if (auto error = store->save(changes)) {
            return error;
        }
    }
    return std::nullopt;
}

}  // namespace coredata
