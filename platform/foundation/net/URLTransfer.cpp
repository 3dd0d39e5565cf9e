#include "foundation/net/URLTransfer.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/net/HTTPURLResponse.h"
#include "foundation/net/TrustStore.h"
#include "foundation/net/URLError.h"
#include "foundation/net/URLSession.h"

namespace foundation {

namespace {

// Redirects are followed as the platform does, up to a limit.
constexpr int maximumRedirects = 16;
// Longer timeouts are cut to this, so that the deadline arithmetic cannot overflow.
constexpr double longestTimeout = 30.0 * 24 * 3600;

URLError::Code urlErrorCode(CURLcode result) {
    switch (result) {
        case CURLE_OPERATION_TIMEDOUT:
            return URLError::timedOut;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return URLError::unsupportedURL;
        case CURLE_COULDNT_RESOLVE_HOST:
            return URLError::cannotFindHost;
        case CURLE_COULDNT_CONNECT:
            return URLError::cannotConnectToHost;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return URLError::networkConnectionLost;
        case CURLE_FILESIZE_EXCEEDED:
            return URLError::dataLengthExceedsMaximum;
        case CURLE_TOO_MANY_REDIRECTS:
            return URLError::httpTooManyRedirects;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return URLError::secureConnectionFailed;
        default:
            return URLError::unknown;
    }
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A field that would break out of its header line is never sent.
bool isSafeHeaderField(const std::string& name, const std::string& value) {
    const auto breaksLine = [](const std::string& text) {
        return text.find_first_of("\r\n") != std::string::npos;
    };
    return !name.empty() && name.find(':') == std::string::npos && !breaksLine(name) &&
           !breaksLine(value);
}

// Whether both URLs have the same scheme, host and port (the default one counting as
// given).
bool isSameOrigin(const char* first, const char* second) {
    const auto origin = [](const char* url) -> std::optional<std::array<std::string, 3>> {
        std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
        std::array<std::string, 3> parts;
        const CURLUPart names[] = {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT};
        if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url, 0) != CURLUE_OK) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            char* part = nullptr;
            if (curl_url_get(parsed.get(), names[i], &part, CURLU_DEFAULT_PORT) != CURLUE_OK) {
                return std::nullopt;
            }
            parts[i] = part;
            curl_free(part);
            std::transform(parts[i].begin(), parts[i].end(), parts[i].begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        return parts;
    };
    const auto a = origin(first);
    return a && a == origin(second);
}

// The duration of a timeout in seconds, the fallback when it is not positive.
URLTransfer::Clock::duration timeoutFor(double seconds, double fallback) {
    if (!(seconds > 0)) {
        seconds = fallback;
    }
    return std::chrono::duration_cast<URLTransfer::Clock::duration>(
        std::chrono::duration<double>(std::min(seconds, longestTimeout)));
}

}  // namespace

URLTransfer::URLTransfer(URLRequest request, double resourceTimeout,
                         const NetworkEnvironment::Settings& environment, Finished finished)
    : request_(std::move(request)),
      finished_(std::move(finished)),
      handle_(curl_easy_init()),
      idleTimeout_(timeoutFor(request_.timeoutInterval, URLRequest::defaultTimeoutInterval)),
      resourceTimeout_(
          timeoutFor(resourceTimeout, URLSessionConfiguration::defaultTimeoutIntervalForResource)) {
    started();
    setUp(environment);
}

void URLTransfer::started() {
    lastActivity_ = Clock::now();
    resourceDeadline_ = lastActivity_ + resourceTimeout_;
}

URLTransfer::~URLTransfer() {
    curl_easy_cleanup(handle_);
    curl_slist_free_all(headers_);
    curl_slist_free_all(connectTo_);
}

void URLTransfer::setUp(const NetworkEnvironment::Settings& environment) {
    curl_easy_setopt(handle_, CURLOPT_PRIVATE, this);
    curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle_, CURLOPT_URL, request_.url.absoluteString().c_str());
    curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are followed here, not by libcurl, which would follow them anywhere
    // (finishOrFollowRedirect).
    curl_easy_setopt(handle_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
    // No content encoding is offered: the backend's answers are a few dozen bytes of JSON,
    // which a server takes longer to compress (brotli: about 0.7 ms each) than to send.

    if (!environment.trustedCertificates.empty()) {
        // The system's authorities and the added ones come as one store shared by the
        // transfers of the same trust (TrustStore), so libcurl loads none of its own.
        char* bundle = nullptr;
        char* directory = nullptr;
        curl_easy_getinfo(handle_, CURLINFO_CAINFO, &bundle);
        curl_easy_getinfo(handle_, CURLINFO_CAPATH, &directory);
        trustStore_ = TrustStore::shared().storeFor(
            bundle ? bundle : "", directory ? directory : "", environment.trustedCertificates);
        curl_easy_setopt(handle_, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(handle_, CURLOPT_CAPATH, nullptr);
        // libcurl would otherwise keep the first transfer's store for later ones, whatever
        // their trust.
        curl_easy_setopt(handle_, CURLOPT_CA_CACHE_TIMEOUT, 0L);
        curl_easy_setopt(handle_, CURLOPT_SSL_CTX_FUNCTION, &URLTransfer::onSSLContext);
        curl_easy_setopt(handle_, CURLOPT_SSL_CTX_DATA, this);
    }
    for (const std::string& mapping : environment.connectTo) {
        connectTo_ = curl_slist_append(connectTo_, mapping.c_str());
    }
    curl_easy_setopt(handle_, CURLOPT_CONNECT_TO, connectTo_);

    const std::string& method = request_.httpMethod;
    if (method.empty() || method == "GET") {
        curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(handle_, CURLOPT_NOBODY, 1L);
    } else {
        // The request, and so its body, lives as long as the transfer.
        const char* body = request_.httpBody ? request_.httpBody->bytes().data() : "";
        const auto length = request_.httpBody ? request_.httpBody->size() : 0;
        curl_easy_setopt(handle_, CURLOPT_POST, 1L);
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(length));
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body);
        if (method != "POST") {
            curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
    }
    headers_ = headerList();
    curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);

    curl_easy_setopt(handle_, CURLOPT_HEADERFUNCTION, &URLTransfer::onHeader);
    curl_easy_setopt(handle_, CURLOPT_HEADERDATA, this);
    // An announced length over the limit fails at once; a streamed body is counted as it
    // comes (onBody).
    curl_easy_setopt(handle_, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(URLSession::maximumResponseBodyLength));
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &URLTransfer::onBody);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(handle_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle_, CURLOPT_XFERINFOFUNCTION, &URLTransfer::onProgress);
    curl_easy_setopt(handle_, CURLOPT_XFERINFODATA, this);
}

curl_slist* URLTransfer::headerList() const {
    curl_slist* list = nullptr;
    const HTTPHeaderFields& fields = request_.allHTTPHeaderFields();
    for (const auto& [name, value] : fields.all()) {
        if (isSafeHeaderField(name, value)) {
            // libcurl's form for a field sent with an empty value is "Name;".
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            list = curl_slist_append(list, line.c_str());
        }
    }
    // libcurl would otherwise add fields that the request does not ask for: a wait for
    // "100 Continue" before large bodies, and a form content type on a POST without a body.
    if (!fields.value("Expect")) {
        list = curl_slist_append(list, "Expect:");
    }
    if (!request_.httpBody && !fields.value("Content-Type")) {
        list = curl_slist_append(list, "Content-Type:");
    }
    return list;
}

bool URLTransfer::finishOrFollowRedirect(CURLcode result) {
    if (result == CURLE_OK && !tooLarge_) {
        if (std::optional<std::string> target = sameOriginRedirect()) {
            if (redirectsFollowed_ == maximumRedirects) {
                finish(CURLE_TOO_MANY_REDIRECTS);
                return false;
            }
            follow(*target);
            return true;
        }
    }
    finish(result);
    return false;
}

std::optional<std::string> URLTransfer::sameOriginRedirect() const {
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    char* target = nullptr;
    char* current = nullptr;
    curl_easy_getinfo(handle_, CURLINFO_REDIRECT_URL, &target);
    curl_easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &current);
    const bool redirect =
        status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    if (!redirect || target == nullptr || current == nullptr || !isSameOrigin(current, target)) {
        return std::nullopt;
    }
    return std::string(target);
}

void URLTransfer::follow(const std::string& url) {
    ++redirectsFollowed_;
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    long status = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
    // As browsers and the platform do: 303 asks for a GET, and so, for a POST, do 301 and
    // 302; 307 and 308 repeat the request as it was, body included.
    const std::string& method = request_.httpMethod;
    if (method != "HEAD" &&
        (status == 303 || ((status == 301 || status == 302) && method == "POST"))) {
        curl_easy_setopt(handle_, CURLOPT_CUSTOMREQUEST, nullptr);
        curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L);
    }
    responseHeaders_ = {};
    body_ = Data();
    lastActivity_ = Clock::now();
}

void URLTransfer::finish(CURLcode result) {
    if (tooLarge_) {
        result = CURLE_FILESIZE_EXCEEDED;
    }
    if (result != CURLE_OK) {
        report(URLError::make(urlErrorCode(result), request_.url));
        return;
    }
    long statusCode = 0;
    curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &statusCode);
    char* effectiveURL = nullptr;
    curl_easy_getinfo(handle_, CURLINFO_EFFECTIVE_URL, &effectiveURL);
    std::optional<URL> url = effectiveURL ? URL::fromString(effectiveURL) : std::nullopt;
    auto response = HTTPURLResponse::create(url.value_or(request_.url),
                                            static_cast<int>(statusCode), responseHeaders_);
    finished_(std::move(body_), std::move(response), std::nullopt);
}

void URLTransfer::finishTimedOut() {
    report(URLError::make(URLError::timedOut, request_.url));
}

void URLTransfer::report(std::optional<Error> error) {
    finished_(std::nullopt, nullptr, std::move(error));
}

size_t URLTransfer::onHeader(char* text, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<URLTransfer*>(self);
    transfer.lastActivity_ = Clock::now();
    const std::string_view line(text, size * count);
    if (line.starts_with("HTTP/")) {
        // A new status line: an interim answer or a redirect came before; only the last
        // answer's fields count.
        transfer.responseHeaders_ = {};
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        const std::string_view name = trimmed(line.substr(0, colon));
        if (!name.empty()) {
            transfer.responseHeaders_.add(std::string(name),
                                          std::string(trimmed(line.substr(colon + 1))));
        }
    }
    return size * count;
}

size_t URLTransfer::onBody(char* bytes, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<URLTransfer*>(self);
    transfer.lastActivity_ = Clock::now();
    if (transfer.body_.size() + size * count > URLSession::maximumResponseBodyLength) {
        // Taking fewer bytes than given ends the transfer.
        transfer.tooLarge_ = true;
        return 0;
    }
    transfer.body_.append(bytes, size * count);
    return size * count;
}

int URLTransfer::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    auto& transfer = *static_cast<URLTransfer*>(self);
    if (uploaded > transfer.uploaded_) {
        transfer.uploaded_ = uploaded;
        transfer.lastActivity_ = Clock::now();
    }
    return 0;
}

CURLcode URLTransfer::onSSLContext(CURL*, void* context, void* self) {
    const auto& transfer = *static_cast<const URLTransfer*>(self);
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(context), transfer.trustStore_.get());
    return CURLE_OK;
}

}  // namespace foundation
