#pragma once

#include <string>

#include "foundation/text/Range.h"

namespace uikit {

class TextField;

// What a text field asks and tells the object it delegates to. Every answer defaults to yes,
// so a delegate overrides only what it cares about. A text field holds its delegate weakly;
// a storyboard connects one through the field's "delegate" outlet, whose destination must
// implement this interface.
class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;

    virtual bool shouldBeginEditing(TextField& field);
    virtual void didBeginEditing(TextField& field);
    virtual bool shouldEndEditing(TextField& field);
    virtual void didEndEditing(TextField& field);
    // Asked before the person's typing replaces `range` (UTF-16 units of the current text,
    // which may lie outside it) with `replacement`; no means the text stays as it is.
    virtual bool shouldChangeCharacters(TextField& field, foundation::Range range,
                                        const std::string& replacement);
    // Asked when the person presses the return key.
    virtual bool shouldReturn(TextField& field);
};

}  // namespace uikit
