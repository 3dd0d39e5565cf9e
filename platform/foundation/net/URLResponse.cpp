/*
 * Makes plain URL responses through the protected constructor.
 */
#include "foundation/net/URLResponse.h"

namespace foundation {

std::shared_ptr<URLResponse> URLResponse::create(URL url) {
    return std::shared_ptr<URLResponse>(new URLResponse(std::move(url)));
}

}  // namespace foundation
