/*
 * Formats an error's domain, code and user information as text; localizedDescription feeds
 * description, and operator<< prints description.
 */
#include "foundation/objects/Error.h"

#include <sstream>

namespace foundation {

Error::Error(std::string domain, long code, UserInfo userInfo)
    : domain_(std::move(domain)), code_(code), userInfo_(std::move(userInfo)) {}

std::string Error::localizedDescription() const {
    auto it = userInfo_.find(localizedDescriptionKey);
    if (it != userInfo_.end()) {
        return it->second;
    }
    std::ostringstream text;
    // With no localized description under the key, e.g. domain Demo and code 3 give: The operation
    // couldn’t be completed. (Demo error 3.)
    text << "The operation couldn\u2019t be completed. (" << domain_ << " error " << code_ << ".)";
    return text.str();
}

std::string Error::description() const {
    std::ostringstream text;
    text << "Error Domain=" << domain_ << " Code=" << code_ << " \"" << localizedDescription()
         << "\"";
    if (!userInfo_.empty()) {
        text << " UserInfo={";
        const char* separator = "";
        // Entries come out in key order, as std::map keeps them, joined by a comma and a space.
        for (const auto& [key, value] : userInfo_) {
            text << separator << key << "=" << value;
            separator = ", ";
        }
        text << "}";
    }
    return text.str();
}

std::string Error::userInfoDescription() const {
    std::ostringstream text;
    text << "{";
    for (const auto& [key, value] : userInfo_) {
        text << "\n    " << key << " = \"" << value << "\";";
    }
    // An empty map gives just {}; otherwise the closing brace goes on its own line after the last
    // entry.
    text << (userInfo_.empty() ? "" : "\n") << "}";
    return text.str();
}

std::ostream& operator<<(std::ostream& os, const Error& error) {
    return os << error.description();
}

}  // namespace foundation
