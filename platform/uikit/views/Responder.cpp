/*
 * Keeps the single first responder in a process-wide weak pointer. Each touch phase is passed up
 * nextResponder until a responder overrides that phase. At this base level the chain ends at once,
 * because nextResponder is null here.
 */
#include "uikit/views/Responder.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

namespace {

// UI work is main-thread only, so the first responder needs no lock.
std::weak_ptr<Responder> firstResponder;

}  // namespace

// Returns null; views and controllers override it to link the chain.
std::shared_ptr<Responder> Responder::nextResponder() const {
    return nullptr;
}

bool Responder::canBecomeFirstResponder() const {
    return false;
}

// The order matters. A responder that is already first succeeds without asking anyone, and an
// ineligible one fails before the current holder is disturbed. A refusal from the current holder
// leaves that holder in place.
bool Responder::becomeFirstResponder() {
    if (isFirstResponder()) {
        return true;
    }
    if (!canBecomeFirstResponder()) {
        return false;
    }
    if (auto current = firstResponder.lock(); current && !current->resignFirstResponder()) {
        return false;
    }
    // sharedAs needs this responder to be owned by a shared_ptr.
    firstResponder = sharedAs<Responder>();
    return true;
}

// Clears the holder only when it is this responder. A responder that is not first has nothing to
// give up and reports success.
bool Responder::resignFirstResponder() {
    if (isFirstResponder()) {
        firstResponder.reset();
    }
    return true;
}

bool Responder::isFirstResponder() const {
    // An expired weak pointer locks to null, so once the holder is destroyed no responder counts
    // as first.
    return firstResponder.lock().get() == this;
}

std::shared_ptr<Responder> Responder::currentFirstResponder() {
    return firstResponder.lock();
}

// Each phase forwards the same touches and event unchanged. It stops at the first responder whose
// override does not call up.
void Responder::touchesBegan(const Touches& touches, const Event* event) {
    if (auto next = nextResponder()) {
        next->touchesBegan(touches, event);
    }
}

void Responder::touchesMoved(const Touches& touches, const Event* event) {
    if (auto next = nextResponder()) {
        next->touchesMoved(touches, event);
    }
}

void Responder::touchesEnded(const Touches& touches, const Event* event) {
    if (auto next = nextResponder()) {
        next->touchesEnded(touches, event);
    }
}

void Responder::touchesCancelled(const Touches& touches, const Event* event) {
    if (auto next = nextResponder()) {
        next->touchesCancelled(touches, event);
    }
}

// Registered as "UIResponder" with an empty parent name.
foundation::ClassInfo Responder::describeClass() {
    return foundation::ClassBuilder<Responder>("UIResponder", "").build();
}

}  // namespace uikit
