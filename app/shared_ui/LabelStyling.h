#pragma once

#include <string>
#include <utility>
#include <vector>

#include "uikit/text/Label.h"
#include "uikit/views/Color.h"

// Sets the label's attributed text to the text with the first occurrence of each part's
// substring (case-sensitive) in the part's colour, parts applied in order so that a later
// one wins where two overlap. A substring the text does not hold is skipped and the other
// parts still apply. Characters outside every part carry no colour of their own and show in
// the label's text colour.
void setColoredText(uikit::Label& label, const std::string& text,
                    const std::vector<std::pair<std::string, uikit::Color>>& parts);
