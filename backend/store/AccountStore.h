#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace backend {

// The backend's accounts, sessions and reset codes in one SQLite file (write-ahead log).
// Tokens and codes are kept only as digests (see secrets::digest), passwords only as
// hashes. Each operation is one transaction; one connection behind a mutex serves every
// thread, which the backend's few and short statements allow. Failures of the database
// throw std::runtime_error.
class AccountStore {
  public:
    using TimePoint = std::chrono::system_clock::time_point;

    struct Account {
        std::int64_t id = 0;
        std::string email;
        std::string username;
        std::string passwordHash;
    };

    struct NewAccount {
        std::string email;
        std::string emailKey;  // the address as compared for uniqueness
        std::string username;
        std::string usernameKey;
        std::string name;
        std::string passwordHash;
        std::string deviceTokenDigest;
    };

    enum class Taken { nothing, email, username };

    enum class CodeCheck {
        accepted,  // the code was right and live: the password is replaced, sessions end
        wrong,     // a live code, another value: one more wrong try counted
        none,      // no live code for the account (never asked for, used, expired or dead)
    };

    explicit AccountStore(const std::filesystem::path& file);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Which unique key is already in use, e-mail first.
    Taken taken(const std::string& emailKey, const std::string& usernameKey);
    // Adds the account with its first device, unless a key is in use by then (the database's
    // unique keys decide between two sign-ups that race); says which.
    Taken create(const NewAccount& account, TimePoint now);

    std::optional<Account> findByEmailKey(const std::string& emailKey);
    std::optional<Account> findByUsernameKey(const std::string& usernameKey);
    void setPasswordHash(std::int64_t accountId, const std::string& passwordHash);

    void openSession(const std::string& tokenDigest, std::int64_t accountId,
                     const std::string& deviceDigest, TimePoint now);
    // Ends the session of the token digest; false when there is none.
    bool endSession(const std::string& tokenDigest);

    // Replaces any code of the account with this one, live until `expires`.
    void storeResetCode(std::int64_t accountId, const std::string& codeDigest, TimePoint expires);
    // Checks the code against the account's live code. Right: the new password hash is
    // stored, the code is spent and every session of the account ends, together. Wrong: the
    // try is counted, and the code dies at `wrongTriesAllowed`.
    CodeCheck useResetCode(std::int64_t accountId, const std::string& codeDigest, TimePoint now,
                           int wrongTriesAllowed, const std::string& newPasswordHash);

  private:
    void execute(const char* sql);
    std::optional<Account> findBy(const char* column, const std::string& key);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace backend
