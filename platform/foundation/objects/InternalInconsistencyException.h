#pragma once

#include <stdexcept>

namespace foundation {

// A program error the platform refuses to go on with, e.g. a table asked for a cell it has
// no way to make. The message says what is wrong and how to set it right.
class InternalInconsistencyException : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

}  // namespace foundation
