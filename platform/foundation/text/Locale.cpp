/*
 * Picks the user's locale from the environment, trying the variables in POSIX precedence.
 */
#include "foundation/text/Locale.h"

#include <cstdlib>
#include <string_view>

namespace foundation {

Locale Locale::current() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string_view setting(value);
        setting = setting.substr(0, setting.find_first_of(".@"));
        if (setting.empty() || setting == "C" || setting == "POSIX") {
            // Stops rather than trying the next variable, so LC_ALL=C wins over a set LANG.
            break;
        }
        return Locale(std::string(setting));
    }
    return Locale(posixIdentifier);
}

}  // namespace foundation
