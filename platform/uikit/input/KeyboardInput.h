#pragma once

#include <memory>
#include <string>

#include "uikit/input/Clipboard.h"

namespace uikit {

class TextField;

// The keyboard of a window, typing into the first responder when it is a text field. Every
// change goes through the field's typeText, so its delegate sees and may refuse each one as
// it would a keyboard's. Each call answers whether a field took the key.
class KeyboardInput {
  public:
    explicit KeyboardInput(std::shared_ptr<Clipboard> clipboard);

    // A whole composed string (an input method's result, or one key's character) replaces
    // the selection.
    bool insertText(const std::string& text);
    // Deletes the selection, or the one character (grapheme cluster) before the caret.
    bool deleteBackward();
    // The caret steps one character; a selection collapses to its edge instead.
    bool moveLeft();
    bool moveRight();
    bool pressReturn();

    bool selectAll();
    // Copy and cut are refused in a secure field, whose text must not leave it.
    bool copy();
    bool cut();
    bool paste();

  private:
    static std::shared_ptr<TextField> editedField();

    std::shared_ptr<Clipboard> clipboard_;
};

}  // namespace uikit
