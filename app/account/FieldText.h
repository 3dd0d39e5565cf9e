#pragma once

#include <memory>
#include <string>

#include "uikit/controls/TextField.h"

// The text of the form field an outlet leads to, as the account screens send and check it:
// empty when the field holds none or the outlet leads nowhere.
std::string fieldText(const std::weak_ptr<uikit::TextField>& outlet);
