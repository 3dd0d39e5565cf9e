/*
 * Builds errors in the Cocoa domain. make puts the reason into the user information, and file adds
 * the path and, for the two unreadable-file codes, a ready sentence naming the file before passing
 * everything to make.
 */
#include "coredata/CocoaError.h"

namespace coredata {

foundation::Error CocoaError::make(long code, const std::string& reason,
                                   foundation::Error::UserInfo userInfo) {
    // This overwrites any "reason" the caller already put in userInfo, so the reason argument
    // always wins.
    userInfo[reasonKey] = reason;
    return foundation::Error(domain, code, std::move(userInfo));
}

foundation::Error CocoaError::file(long code, const std::filesystem::path& path,
                                   const std::string& reason,
                                   foundation::Error::UserInfo userInfo) {
    userInfo[filePathKey] = path.string();
    // Curly quotes go around the last path component, so /data/App.sqlite gives “App.sqlite”.
    // Codes other than the two below get no localized description here.
    auto fileName = "\u201c" + path.filename().string() + "\u201d";
    if (code == fileReadUnknownError) {
        userInfo[foundation::Error::localizedDescriptionKey] =
            "The file " + fileName + " couldn\u2019t be opened.";
    } else if (code == fileReadCorruptFileError) {
        userInfo[foundation::Error::localizedDescriptionKey] =
            "The file " + fileName +
            " couldn\u2019t be opened because it isn\u2019t in the correct format.";
    }
    return make(code, reason, std::move(userInfo));
}

}  // namespace coredata
