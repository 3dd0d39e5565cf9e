#pragma once

#include <optional>
#include <string>

namespace uikit {

// The system's clipboard for text, as the window system offers it; copy, cut and paste in
// text fields go through it.
class Clipboard {
  public:
    virtual ~Clipboard() = default;
    virtual std::optional<std::string> text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

}  // namespace uikit
