/*
 * Collects pending metadata changes and hands them to the coordinator on save. The pending changes
 * are cleared only after the coordinator reports success.
 */
#include "coredata/ManagedObjectContext.h"

namespace coredata {

ManagedObjectContext::ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator)
    : coordinator_(std::move(coordinator)) {}

std::shared_ptr<ManagedObjectContext> ManagedObjectContext::create(
    std::shared_ptr<PersistentStoreCoordinator> coordinator) {
    return std::shared_ptr<ManagedObjectContext>(new ManagedObjectContext(std::move(coordinator)));
}

void ManagedObjectContext::recordChange(const std::string& key, const std::string& value) {
    // A later change to the same key replaces the earlier one, so a save carries only the last
    // value for each key.
    pendingChanges_[key] = value;
}

std::optional<foundation::Error> ManagedObjectContext::save() {
    if (!hasChanges()) {
        return std::nullopt;
    }
    if (auto error = coordinator_->save(pendingChanges_)) {
        return error;
    }
    pendingChanges_.clear();
    return std::nullopt;
}

}  // namespace coredata
