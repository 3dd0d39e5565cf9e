/*
 * Checks three things. URL::fromString returns nullopt for any text that does not form a full
 * absolute URL and otherwise exposes its scheme, host, port and path. URLRequest starts with GET,
 * a 60-second timeout and no body or header fields. Header names match regardless of case:
 * addValue joins with ", ", setValue replaces, and the stored name keeps its first spelling.
 * Data::utf8String gives text only when the bytes are well-formed UTF-8, embedded NULs included.
 */
#include <gtest/gtest.h>

#include "foundation/net/URL.h"
#include "foundation/net/URLRequest.h"
#include "foundation/text/Data.h"

namespace {

using foundation::Data;
using foundation::URL;
using foundation::URLRequest;

TEST(URLTest, ParsesOnlyTextsThatFormAURL) {
    const auto url = URL::fromString("https://api.fenwo.example/api/v1/user/logout");
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->host(), "api.fenwo.example");
    EXPECT_EQ(url->port(), std::nullopt);
    EXPECT_EQ(url->path(), "/api/v1/user/logout");
    EXPECT_EQ(url->absoluteString(), "https://api.fenwo.example/api/v1/user/logout");

    const auto withPort = URL::fromString("https://localhost:8443");
    ASSERT_TRUE(withPort.has_value());
    EXPECT_EQ(withPort->port(), 8443);
    // A URL with no path reports "/" rather than an empty path.
    EXPECT_EQ(withPort->path(), "/");

    // Refused texts: empty, no scheme, no scheme with a path, a space in the host or in the path,
    // no host, a port above 65535 and an unclosed bracket.
    for (const char* text :
         {"", "not a url", "api.fenwo.example/user/login", "https://api fenwo.example/",
          "https://api.fenwo.example/a b", "https://", "https://host:99999/", "https://[::1/"}) {
        EXPECT_EQ(URL::fromString(text), std::nullopt) << text;
    }
}

TEST(URLRequestTest, StartsWithThePlatformsDefaults) {
    const URLRequest request(URL::fromString("https://api.fenwo.example/register").value());
    EXPECT_EQ(request.httpMethod, "GET");
    EXPECT_EQ(request.timeoutInterval, 60);
    EXPECT_EQ(request.cachePolicy, URLRequest::CachePolicy::useProtocolCachePolicy);
    EXPECT_FALSE(request.httpBody.has_value());
    EXPECT_TRUE(request.allHTTPHeaderFields().all().empty());
}

TEST(URLRequestTest, SetsReplacingAndAddsAppending) {
    URLRequest request(URL::fromString("https://api.fenwo.example/reset-password").value());
    request.addValue("application/json", "Content-Type");
    EXPECT_EQ(request.valueForHTTPHeaderField("content-type"), "application/json");
    request.addValue("charset=utf-8", "CONTENT-TYPE");
    // A second addValue under a differently cased name joins the existing value with ", ".
    EXPECT_EQ(request.valueForHTTPHeaderField("Content-Type"), "application/json, charset=utf-8");
    request.setValue("text/plain", "content-type");
    EXPECT_EQ(request.valueForHTTPHeaderField("Content-Type"), "text/plain");
    // The field keeps the spelling it was first given.
    ASSERT_EQ(request.allHTTPHeaderFields().all().size(), 1u);
    EXPECT_EQ(request.allHTTPHeaderFields().all().begin()->first, "Content-Type");
    EXPECT_EQ(request.valueForHTTPHeaderField("Authorization"), std::nullopt);
}

TEST(DataTest, ReadsOnlyWellFormedUTF8AsText) {
    EXPECT_EQ(Data("plain").utf8String(), "plain");
    EXPECT_EQ(Data("").utf8String(), "");
    EXPECT_EQ(Data("caf\u00e9 \u20ac \U0001F600").utf8String(), "caf\u00e9 \u20ac \U0001F600");
    // The length 10 is given explicitly so the NUL byte and the text after it are kept.
    EXPECT_EQ(Data(std::string("nul\0inside", 10)).utf8String(), std::string("nul\0inside", 10));
    for (const char* bytes :
         {"\xff", "\xc0\xaf", "\xe2\x82", "\xed\xa0\x80", "\xf4\x90\x80\x80", "ok\x80"}) {
        EXPECT_EQ(Data(bytes).utf8String(), std::nullopt) << testing::PrintToString(bytes);
    }
}

}  // namespace
