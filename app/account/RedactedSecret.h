#pragma once

#include <string>
#include <string_view>

// How a console line shows a secret (an access token, a one-time code): its length only,
// e.g. "<redacted, 36 characters>", so that a log never carries a credential but still tells
// an empty value from a present one.
std::string redactedSecret(std::string_view secret);
