#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/objects/Object.h"

namespace coredata {

// The description of what a store holds, read from a model file in our JSON form:
//
//   {"name": "FenwoIos", "entities": [{"name": "Event"}, ...]}
class ManagedObjectModel : public foundation::Object {
  public:
    // The model in the file, or null with the reason it cannot be read in failureReason.
    static std::shared_ptr<ManagedObjectModel> load(const std::filesystem::path& path,
                                                    std::string& failureReason);

    const std::string& name() const { return name_; }
    const std::vector<std::string>& entityNames() const { return entityNames_; }
    // Changes whenever the entities change, so that a store records which model made it.
    const std::string& versionHash() const { return versionHash_; }

  private:
    ManagedObjectModel(std::string name, std::vector<std::string> entityNames,
                       std::string versionHash);

    std::string name_;
    std::vector<std::string> entityNames_;
    std::string versionHash_;
};

}  // namespace coredata
