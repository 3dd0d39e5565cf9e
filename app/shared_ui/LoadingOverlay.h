#pragma once

#include "uikit/controllers/ViewController.h"

// The loading overlay a screen shows while a backend request runs: a half-transparent black
// view over the whole root view, with a large white spinner turning at its centre. It takes
// the touches meant for the controls beneath it. It is known only by its tag, which no other
// view of a screen may carry.
inline constexpr int loadingOverlayTag = 999999;

// Covers the controller's root view (loading it) with the overlay, framed to the root view's
// bounds at this moment, on top of its subviews. Does nothing when the overlay is already
// there, so showing twice never stacks two.
void showLoader(uikit::ViewController& controller);
// Removes the overlay, spinner and all, when there is one; harmless otherwise.
void hideLoader(uikit::ViewController& controller);
