#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace backend {

// An answer to one account request, ready for the HTTP layer.
struct Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    // Seconds after which a refused attempt may be made again ("Retry-After"); 0 for none.
    long retryAfterSeconds = 0;

    static Reply json(int status, const nlohmann::json& body) {
        return {status, "application/json", body.dump(), 0};
    }
    static Reply text(int status, const std::string& body) {
        return {status, "text/plain; charset=utf-8", body, 0};
    }
};

}  // namespace backend
