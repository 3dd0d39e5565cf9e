/*
 * Replaces an environment variable while the object lives, remembering any earlier value so the
 * destructor can put it back.
 */
#include "platform/support/ScopedEnvironment.h"

#include <cstdlib>

namespace testsupport {

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // An unset variable leaves old_ empty, which makes the destructor unset the variable again.
    if (const char* old = std::getenv(name)) {
        old_ = old;
    }
    set(value);
}

ScopedEnvironment::~ScopedEnvironment() {
    set(old_ ? old_->c_str() : nullptr);
}

void ScopedEnvironment::set(const char* value) {
    if (value != nullptr) {
        setenv(name_, value, 1);
    } else {
        unsetenv(name_);
    }
}

}  // namespace testsupport
