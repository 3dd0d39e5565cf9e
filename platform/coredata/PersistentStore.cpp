#include "coredata/PersistentStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "coredata/CocoaError.h"

namespace coredata {

namespace {

// How long a write waits for another connection to release the file.
constexpr int busyTimeoutMilliseconds = 500;

// A prepared statement, finalized when it goes.
class Statement {
  public:
    Statement(sqlite3* database, const char* sql)
        : result_(sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr)) {}
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int result() const { return result_; }
    sqlite3_stmt* get() const { return statement_; }

  private:
    sqlite3_stmt* statement_ = nullptr;
    int result_;
};

// The column's text; none when it holds anything else.
std::optional<std::string> textColumn(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_TEXT) {
        return std::nullopt;
    }
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// SQLite makes its files readable by all (0644); the store is the person's alone, so it is
// made 0600 first (an older one is closed too). SQLite gives its journal the database's
// mode. Anything in the way is left for SQLite's open to report.
void makeOwnerOnlyFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

}  // namespace

PersistentStore::PersistentStore(StoreDescription description, sqlite3* database)
    : description_(std::move(description)), database_(database) {}

PersistentStore::~PersistentStore() {
    sqlite3_close_v2(database_);
}

std::shared_ptr<PersistentStore> PersistentStore::open(const StoreDescription& description,
                                                       const ManagedObjectModel& model,
                                                       std::optional<foundation::Error>& error) {
    makeOwnerOnlyFile(description.path());
    sqlite3* database = nullptr;
    int result = sqlite3_open_v2(description.path().c_str(), &database,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the connection from here on, even a failed one, so that it is closed.
    std::shared_ptr<PersistentStore> store(new PersistentStore(description, database));
    std::optional<Failure> failure;
    if (result != SQLITE_OK) {
        failure = store->lastFailure(result);
    } else {
        sqlite3_busy_timeout(database, busyTimeoutMilliseconds);
        // SQLite reads the file only now, so this is where a file that is no database shows.
        failure = store->write({{storeTypeKey, "SQLite"},
                                {modelNameKey, model.name()},
                                {modelVersionHashKey, model.versionHash()}});
    }
    if (failure) {
        bool corrupt = failure->result == SQLITE_NOTADB || failure->result == SQLITE_CORRUPT;
        error = store->errorFor(*failure, corrupt ? CocoaError::fileReadCorruptFileError
                                                  : CocoaError::fileReadUnknownError);
        return nullptr;
    }
    return store;
}

std::optional<foundation::Error> PersistentStore::save(const Metadata& changes) {
    if (auto failure = write(changes)) {
        return errorFor(*failure, CocoaError::persistentStoreSaveError);
    }
    return std::nullopt;
}

std::optional<PersistentStore::Failure> PersistentStore::write(const Metadata& entries) {
    int result = sqlite3_exec(database_,
                              "BEGIN IMMEDIATE;"
                              "CREATE TABLE IF NOT EXISTS Z_STOREMETADATA ("
                              "  Z_KEY TEXT PRIMARY KEY NOT NULL, Z_VALUE TEXT NOT NULL)",
                              nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) {
        Statement upsert(database_,
                         "INSERT INTO Z_STOREMETADATA (Z_KEY, Z_VALUE) VALUES (?1, ?2) "
                         "ON CONFLICT (Z_KEY) DO UPDATE SET Z_VALUE = excluded.Z_VALUE");
        result = upsert.result();
        for (auto entry = entries.begin(); result == SQLITE_OK && entry != entries.end(); ++entry) {
            sqlite3_bind_text(upsert.get(), 1, entry->first.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(upsert.get(), 2, entry->second.c_str(), -1, SQLITE_TRANSIENT);
            result = sqlite3_step(upsert.get());
            if (result == SQLITE_DONE) {
                result = sqlite3_reset(upsert.get());
            }
        }
    }
    // Read back inside the transaction, so that a table found damaged is left as it was.
    std::optional<Failure> failure;
    if (result != SQLITE_OK) {
        // Taken before the rollback, which would replace SQLite's message.
        failure = lastFailure(result);
    } else if (!(failure = readMetadata())) {
        result = sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) {
            failure = lastFailure(result);
        }
    }
    if (failure && sqlite3_get_autocommit(database_) == 0) {
        sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return failure;
}

std::optional<PersistentStore::Failure> PersistentStore::readMetadata() {
    Statement select(database_, "SELECT Z_KEY, Z_VALUE FROM Z_STOREMETADATA");
    int result = select.result();
    Metadata metadata;
    while (result == SQLITE_OK && (result = sqlite3_step(select.get())) == SQLITE_ROW) {
        // Only text is ever written; anything else (a null, a number, a blob) is damage.
        auto key = textColumn(select.get(), 0);
        auto value = textColumn(select.get(), 1);
        if (!key || !value) {
            return Failure{SQLITE_CORRUPT,
                           "The store's metadata table holds a row that is not text"};
        }
        metadata[*key] = *value;
        result = SQLITE_OK;
    }
    if (result != SQLITE_DONE) {
        return lastFailure(result);
    }
    metadata_ = std::move(metadata);
    return std::nullopt;
}

PersistentStore::Failure PersistentStore::lastFailure(int result) const {
    // Without a connection SQLite can only name the result code.
    return {result, database_ != nullptr ? sqlite3_errmsg(database_) : sqlite3_errstr(result)};
}

foundation::Error PersistentStore::errorFor(const Failure& failure, long code) const {
    return CocoaError::file(code, description_.path(), failure.message,
                            {{CocoaError::sqliteErrorKey, std::to_string(failure.result)}});
}

}  // namespace coredata
