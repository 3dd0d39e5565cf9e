#pragma once

#include <optional>
#include <string>

#include "uikit/input/Clipboard.h"

namespace automation {

// A clipboard kept in the process, for the copy, cut and paste keys sent over the channel.
class MemoryClipboard : public uikit::Clipboard {
  public:
    std::optional<std::string> text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }

  private:
    std::optional<std::string> text_;
};

}  // namespace automation
