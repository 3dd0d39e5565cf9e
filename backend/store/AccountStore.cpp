/*
 * Keeps accounts, device tokens, sessions and password reset codes in one SQLite file through a
 * single connection. Each query method holds mutex_ while it uses that connection, because
 * SQLite's own locking is off for it; the Statement and Transaction helpers turn SQLite errors
 * into std::runtime_error and release their handles on every path. Tokens and codes arrive as
 * digests and are stored as blobs, times as whole seconds since the epoch. Sign-up and reset-code
 * use each run in one transaction, so their several writes land together or not at all.
 */
#include "backend/store/AccountStore.h"

#include <stdexcept>
#include <string>

#include "backend/security/Secrets.h"

namespace backend {

namespace {

// Truncates to whole seconds, the unit of every created_at and expires_at column.
std::int64_t seconds(AccountStore::TimePoint time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// One prepared statement, finalized when it goes; binds by position from 1.
class Statement {
  public:
    // A throwing constructor skips the destructor, so a failed prepare leaves nothing to finalize.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            fail("prepare");
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before step; the
    // explicit length keeps an embedded NUL from cutting the text short.
    Statement& text(int index, const std::string& value) {
        check(sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& blob(int index, const std::string& value) {
        check(sqlite3_bind_blob(statement_, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& integer(int index, std::int64_t value) {
        check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }

    // Steps once: true with a row, false when done. A broken unique key is reported as
    // false through `constraintBroken`.
    bool step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result == SQLITE_DONE) {
            return false;
        }
        // Callers read this flag after step to tell a taken key from a real failure, which throws.
        if (result == SQLITE_CONSTRAINT) {
            constraintBroken = true;
            return false;
        }
        // fail is [[noreturn]], so control never falls off the end without a value.
        fail("step");
    }

    std::string columnText(int index) const {
        const auto* bytes = sqlite3_column_text(statement_, index);
        // An SQL NULL gives a null pointer and so an empty string; the length is read after the
        // text so it matches its UTF-8 form.
        return bytes == nullptr
                   ? std::string()
                   : std::string(reinterpret_cast<const char*>(bytes),
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
    }
    std::string columnBlob(int index) const {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, index));
        // SQLite returns a null pointer for a zero-length blob as well as for NULL; both become an
        // empty string.
        return bytes == nullptr
                   ? std::string()
                   : std::string(bytes,
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)));
    }
    std::int64_t columnInteger(int index) const { return sqlite3_column_int64(statement_, index); }

    bool constraintBroken = false;

  private:
    void check(int result) const {
        if (result != SQLITE_OK) {
            fail("bind");
        }
    }
    [[noreturn]] void fail(const char* what) const {
        throw std::runtime_error(std::string("account store: cannot ") + what + ": " +
                                 sqlite3_errmsg(db_));
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE on construction; ROLLBACK unless committed.
class Transaction {
  public:
    // IMMEDIATE takes the write lock at once, so a competing writer waits, up to the busy timeout,
    // at BEGIN rather than failing partway through.
    explicit Transaction(sqlite3* db) : db_(db) { run("BEGIN IMMEDIATE"); }
    // An early return or exception before commit rolls back; the rollback's own result is ignored,
    // since a destructor must not throw.
    ~Transaction() {
        if (!done_) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // done_ is set only after COMMIT succeeds, so a failed commit still rolls back in the
    // destructor.
    void commit() {
        run("COMMIT");
        done_ = true;
    }

  private:
    void run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("account store: ") + sql + ": " +
                                     sqlite3_errmsg(db_));
        }
    }

    sqlite3* db_;
    bool done_ = false;
};

// The UNIQUE and PRIMARY KEY columns are what step reports as a broken constraint. reset_codes
// keys on account_id, so an account holds at most one code. The cascades act only with foreign
// keys on, which the constructor sets.
constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS accounts (
    id INTEGER PRIMARY KEY,
    email TEXT NOT NULL,
    email_key TEXT NOT NULL UNIQUE,
    username TEXT NOT NULL,
    username_key TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS devices (
    token_digest BLOB PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
    token_digest BLOB PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
    device_digest BLOB NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions(account_id);
CREATE TABLE IF NOT EXISTS reset_codes (
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
    code_digest BLOB NOT NULL,
    expires_at INTEGER NOT NULL,
    wrong_tries INTEGER NOT NULL DEFAULT 0
);
)";

}  // namespace

AccountStore::AccountStore(const std::filesystem::path& file) {
    // NOMUTEX turns off SQLite's own locking for this connection; mutex_ serializes its use
    // instead.
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, and that handle must be closed;
        // db_ stays null only when it could not be allocated.
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("account store: cannot open " + file.string() + ": " + message);
    }
    try {
        // A locked database is retried for up to 5000 ms before an operation fails as busy.
        sqlite3_busy_timeout(db_, 5000);
        execute("PRAGMA journal_mode=WAL");
        // Foreign keys are a per-connection setting and off by default, so they are switched on at
        // every open.
        execute("PRAGMA foreign_keys=ON");
        execute(schema);
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

AccountStore::~AccountStore() {
    sqlite3_close(db_);
}

void AccountStore::execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("account store: " + message);
    }
}

AccountStore::Taken AccountStore::taken(const std::string& emailKey,
                                        const std::string& usernameKey) {
    std::lock_guard lock(mutex_);
    // The email is checked first, so when both keys are taken the answer is Taken::email.
    Statement email(db_, "SELECT 1 FROM accounts WHERE email_key = ?");
    if (email.text(1, emailKey).step()) {
        return Taken::email;
    }
    Statement username(db_, "SELECT 1 FROM accounts WHERE username_key = ?");
    if (username.text(1, usernameKey).step()) {
        return Taken::username;
    }
    return Taken::nothing;
}

AccountStore::Taken AccountStore::create(const NewAccount& account, TimePoint now) {
    {
        std::lock_guard lock(mutex_);
        Transaction transaction(db_);
        Statement insert(db_,
                         "INSERT INTO accounts (email, email_key, username, username_key, name, "
                         "password_hash, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
        insert.text(1, account.email)
            .text(2, account.emailKey)
            .text(3, account.username)
            .text(4, account.usernameKey)
            .text(5, account.name)
            .text(6, account.passwordHash)
            .integer(7, seconds(now))
            .step();
        // A broken unique key means the email or username key is taken; leaving the block then
        // rolls the transaction back.
        if (!insert.constraintBroken) {
            Statement device(db_,
                             "INSERT INTO devices (token_digest, account_id, created_at) "
                             "VALUES (?, ?, ?)");
            device.blob(1, account.deviceTokenDigest)
                .integer(2, sqlite3_last_insert_rowid(db_))
                .integer(3, seconds(now))
                .step();
            transaction.commit();
            return Taken::nothing;
        }
    }
    // Another sign-up took a key between the check and the insert.
    return taken(account.emailKey, account.usernameKey);
}

std::optional<AccountStore::Account> AccountStore::findByEmailKey(const std::string& emailKey) {
    return findBy("email_key", emailKey);
}

std::optional<AccountStore::Account> AccountStore::findByUsernameKey(
    const std::string& usernameKey) {
    return findBy("username_key", usernameKey);
}

std::optional<AccountStore::Account> AccountStore::findBy(const char* column,
                                                          const std::string& key) {
    std::lock_guard lock(mutex_);
    // Only the two fixed column names from the finders reach the SQL text; the key itself is
    // bound.
    const std::string sql =
        std::string("SELECT id, email, username, password_hash FROM accounts WHERE ") + column +
        " = ?";
    Statement select(db_, sql.c_str());
    if (!select.text(1, key).step()) {
        return std::nullopt;
    }
    return Account{select.columnInteger(0), select.columnText(1), select.columnText(2),
                   select.columnText(3)};
}

void AccountStore::setPasswordHash(std::int64_t accountId, const std::string& passwordHash) {
    std::lock_guard lock(mutex_);
    Statement update(db_, "UPDATE accounts SET password_hash = ? WHERE id = ?");
    // An id with no account changes no row and raises no error.
    update.text(1, passwordHash).integer(2, accountId).step();
}

void AccountStore::openSession(const std::string& tokenDigest, std::int64_t accountId,
                               const std::string& deviceDigest, TimePoint now) {
    std::lock_guard lock(mutex_);
    Statement insert(db_,
                     "INSERT INTO sessions (token_digest, account_id, device_digest, created_at) "
                     "VALUES (?, ?, ?, ?)");
    insert.blob(1, tokenDigest)
        .integer(2, accountId)
        .blob(3, deviceDigest)
        .integer(4, seconds(now));
    insert.step();
    // A token digest already present breaks the primary key and is reported, not retried.
    if (insert.constraintBroken) {
        throw std::runtime_error("account store: a session token came twice");
    }
}

bool AccountStore::endSession(const std::string& tokenDigest) {
    std::lock_guard lock(mutex_);
    Statement remove(db_, "DELETE FROM sessions WHERE token_digest = ?");
    remove.blob(1, tokenDigest).step();
    // sqlite3_changes counts the rows of the latest statement on this connection, here the delete
    // still under the lock: true only when the token had a session.
    return sqlite3_changes(db_) > 0;
}

void AccountStore::storeResetCode(std::int64_t accountId, const std::string& codeDigest,
                                  TimePoint expires) {
    std::lock_guard lock(mutex_);
    Statement replace(db_,
                      "INSERT OR REPLACE INTO reset_codes (account_id, code_digest, expires_at, "
                      "wrong_tries) VALUES (?, ?, ?, 0)");
    replace.integer(1, accountId).blob(2, codeDigest).integer(3, seconds(expires)).step();
}

AccountStore::CodeCheck AccountStore::useResetCode(std::int64_t accountId,
                                                   const std::string& codeDigest, TimePoint now,
                                                   int wrongTriesAllowed,
                                                   const std::string& newPasswordHash) {
    std::lock_guard lock(mutex_);
    // The read and the writes after it form one unit, so a failure partway leaves the code and the
    // password as they were.
    Transaction transaction(db_);
    Statement select(db_,
                     "SELECT code_digest, expires_at, wrong_tries FROM reset_codes "
                     "WHERE account_id = ?");
    // No code returns before commit; the destructor's rollback then changes nothing.
    if (!select.integer(1, accountId).step()) {
        return CodeCheck::none;
    }
    const std::string stored = select.columnBlob(0);
    // Live only strictly before expires_at: a code expiring at 1000 is refused when now is 1000.
    const bool live = seconds(now) < select.columnInteger(1);
    const std::int64_t wrongTries = select.columnInteger(2);

    Statement spend(db_, "DELETE FROM reset_codes WHERE account_id = ?");
    spend.integer(1, accountId);
    // An expired code is deleted and reported as none, the same as no code at all.
    if (!live) {
        spend.step();
        transaction.commit();
        return CodeCheck::none;
    }
    if (!secrets::sameDigest(stored, codeDigest)) {
        // With wrongTriesAllowed 3, the first two wrong codes raise wrong_tries to 1 and 2; the
        // third finds 2 + 1 >= 3 and deletes the code, so any later try gets none.
        if (wrongTries + 1 >= wrongTriesAllowed) {
            spend.step();
        } else {
            Statement count(db_,
                            "UPDATE reset_codes SET wrong_tries = wrong_tries + 1 "
                            "WHERE account_id = ?");
            count.integer(1, accountId).step();
        }
        transaction.commit();
        return CodeCheck::wrong;
    }
    // A right code is deleted, the new hash stored and every session of the account ended, all
    // committed together.
    spend.step();
    Statement update(db_, "UPDATE accounts SET password_hash = ? WHERE id = ?");
    update.text(1, newPasswordHash).integer(2, accountId).step();
    Statement endSessions(db_, "DELETE FROM sessions WHERE account_id = ?");
    endSessions.integer(1, accountId).step();
    transaction.commit();
    return CodeCheck::accepted;
}

}  // namespace backend
