/*
 * Parses a URL text with libcurl's URL API and copies its scheme, host, port and path into a URL
 * value, rejecting texts without a scheme or a non-empty host.
 */
#include "foundation/net/URL.h"

#include <curl/curl.h>

#include <memory>

namespace foundation {

namespace {

struct URLHandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

// None when libcurl reports the part absent, as for a URL that names no port; otherwise a copy of
// libcurl's text, whose buffer is then freed.
std::optional<std::string> part(CURLU* handle, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(handle, which, &text, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    std::string result(text);
    curl_free(text);
    return result;
}

}  // namespace

std::optional<URL> URL::fromString(std::string_view text) {
    std::unique_ptr<CURLU, URLHandleDeleter> handle(curl_url());
    // A NUL-terminated copy, since a string_view need not end in one.
    const std::string copy(text);
    // Any scheme is accepted here; the session decides which ones it can load.
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(),
                                CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = part(handle.get(), CURLUPART_SCHEME);
    auto host = part(handle.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) {
        return std::nullopt;
    }
    URL url;
    url.absoluteString_ = copy;
    url.scheme_ = *scheme;
    url.host_ = *host;
    if (auto port = part(handle.get(), CURLUPART_PORT)) {
        url.port_ = std::stoi(*port);
    }
    url.path_ = part(handle.get(), CURLUPART_PATH).value_or("/");
    return url;
}

}  // namespace foundation
