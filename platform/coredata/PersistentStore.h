#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "coredata/ManagedObjectModel.h"
#include "coredata/StoreDescription.h"
#include "foundation/objects/Error.h"
#include "foundation/objects/Object.h"

struct sqlite3;

namespace coredata {

// An open SQLite store file. Its metadata table records the model that opened it and
// keeps what saves write.
class PersistentStore : public foundation::Object {
  public:
    using Metadata = std::map<std::string, std::string>;
    static constexpr const char* storeTypeKey = "NSStoreType";
    static constexpr const char* modelNameKey = "NSStoreModelName";
    static constexpr const char* modelVersionHashKey = "NSStoreModelVersionHash";

    // Opens the file, creating it when missing; null with the error when it cannot be
    // opened or is not a database.
    static std::shared_ptr<PersistentStore> open(const StoreDescription& description,
                                                 const ManagedObjectModel& model,
                                                 std::optional<foundation::Error>& error);
    ~PersistentStore() override;

    const StoreDescription& description() const { return description_; }
    // The metadata as last read or written.
    const Metadata& metadata() const { return metadata_; }
    // Writes the entries into the metadata table in one transaction: all or none.
    std::optional<foundation::Error> save(const Metadata& changes);

  private:
    PersistentStore(StoreDescription description, sqlite3* database);

    // What SQLite reported when an operation failed.
    struct Failure {
        int result;
        std::string message;
    };

    // Upserts the entries and rereads the metadata in one transaction; a table found
    // damaged (a row that is not text) fails it as corrupt and leaves the file as it was.
    std::optional<Failure> write(const Metadata& entries);
    std::optional<Failure> readMetadata();
    Failure lastFailure(int result) const;
    foundation::Error errorFor(const Failure& failure, long code) const;

    StoreDescription description_;
    sqlite3* database_;
    Metadata metadata_;
};

}  // namespace coredata
