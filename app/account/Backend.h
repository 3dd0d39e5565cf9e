#pragma once

#include <string>

#include "foundation/json/JSONValue.h"
#include "foundation/net/URLRequest.h"

// The one backend every account request goes to. A request's URL is this base followed
// directly by its path.
inline constexpr const char* backendBaseURL = "https://api.fenwo.example";

// Seconds an account request may stay idle (connecting, or waiting for more of the answer)
// before it fails as timed out: 60. Tests shorten it to see a timeout without waiting a
// minute; nothing else changes it.
double backendTimeoutInterval();
void setBackendTimeoutInterval(double seconds);

// The POST request to the backend path (e.g. "/user/login"), with the protocol's own cache
// policy and backendTimeoutInterval(). The path is one of the app's fixed texts, so the URL
// always parses.
foundation::URLRequest makeBackendRequest(const std::string& path);

// The same request carrying the body as compact JSON, with "Content-Type" set to
// "application/json". A body holding text that JSON cannot carry is left out: the request
// goes without one.
foundation::URLRequest makeBackendJSONRequest(const std::string& path,
                                              const foundation::JSONValue& body);
