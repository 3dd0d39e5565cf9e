/*
 * Formats a secret as its character count, never its content.
 */
#include "account/RedactedSecret.h"

#include "foundation/text/String.h"

std::string redactedSecret(std::string_view secret) {
    return "<redacted, " + std::to_string(foundation::String::characterCount(secret)) +
           " characters>";
}
