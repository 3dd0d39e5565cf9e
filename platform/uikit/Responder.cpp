/*
 * The base responder ends the chain: it has no next responder.
 */
#include "uikit/Responder.h"

namespace uikit {

std::shared_ptr<Responder> Responder::nextResponder() const {
    return nullptr;
}

}  // namespace uikit
