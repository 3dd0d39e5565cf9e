#pragma once

#include <filesystem>
#include <string>

#include "foundation/objects/Error.h"

namespace coredata {

// The errors the store reports, in the platform's Cocoa error domain. Each carries the
// reason in its user information under "reason", and the file concerned under
// "NSFilePath" when there is one.
class CocoaError {
  public:
    static constexpr const char* domain = "NSCocoaErrorDomain";
    static constexpr const char* reasonKey = "reason";
    static constexpr const char* filePathKey = "NSFilePath";
    // The SQLite result code behind an error, when SQLite gave one.
    static constexpr const char* sqliteErrorKey = "NSSQLiteErrorDomain";

    static constexpr long fileReadUnknownError = 256;
    static constexpr long fileReadCorruptFileError = 259;
    static constexpr long persistentStoreSaveError = 134030;
    static constexpr long coreDataError = 134060;
    static constexpr long persistentStoreOperationError = 134070;

    static foundation::Error make(long code, const std::string& reason,
                                  foundation::Error::UserInfo userInfo = {});
    // An error about a file: the path under "NSFilePath" and, for the codes of a file that
    // cannot be read, the platform's sentence naming the file as localized description.
    static foundation::Error file(long code, const std::filesystem::path& path,
                                  const std::string& reason,
                                  foundation::Error::UserInfo userInfo = {});
};

}  // namespace coredata
