#pragma once

#include <stdexcept>

namespace automation {

// A request the channel cannot carry out, with the one sentence its error answer gives.
class RequestError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace automation
