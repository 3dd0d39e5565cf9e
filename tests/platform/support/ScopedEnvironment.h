#pragma once

#include <optional>
#include <string>

namespace testsupport {

// Sets an environment variable (or unsets it, for a null value) for the life of the object
// and puts the old value back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    void set(const char* value);

    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
