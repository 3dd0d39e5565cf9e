/*
 * Builds responses through this factory because the constructor is private, so each one is owned
 * by a shared_ptr.
 */
#include "foundation/net/HTTPURLResponse.h"

namespace foundation {

std::shared_ptr<HTTPURLResponse> HTTPURLResponse::create(URL url, int statusCode,
                                                         HTTPHeaderFields headerFields) {
    return std::shared_ptr<HTTPURLResponse>(
        new HTTPURLResponse(std::move(url), statusCode, std::move(headerFields)));
}

}  // namespace foundation
