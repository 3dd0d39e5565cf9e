#pragma once

#include <memory>

#include "uikit/controls/TextField.h"
#include "uikit/controls/TextFieldDelegate.h"
#include "uikit/views/View.h"

// Builds the "Search Friend" field of the friends list and the friend picker inside the
// container and returns it for its owner to keep: a field inset 10 points on both sides, as
// tall as the container, white text over a clear background (the container's turns clear
// too), a light gray placeholder, a clear button while editing and the "search" icon, 20 by
// 20, always on its right. A missing icon image leaves the right view empty.
//
// The geometry comes from the container's bounds at the time of the call and never follows
// them; a container narrower than the insets gets a field of no width. Each call adds another
// field, so an owner calls it once.
std::shared_ptr<uikit::TextField> configureSearchField(
    uikit::View& container, const std::weak_ptr<uikit::TextFieldDelegate>& delegate);
