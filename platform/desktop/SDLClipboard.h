#pragma once

#include "uikit/input/Clipboard.h"

namespace desktop {

// The desktop's clipboard for text, through SDL (the video subsystem must be running).
class SDLClipboard : public uikit::Clipboard {
  public:
    std::optional<std::string> text() const override;
    void setText(const std::string& text) override;
};

}  // namespace desktop
