#pragma once

#include <stdexcept>

namespace uikit {

// A storyboard or nib that cannot be loaded as asked: the message names what is missing.
class StoryboardError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace uikit
