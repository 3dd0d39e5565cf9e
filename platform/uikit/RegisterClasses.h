#pragma once

namespace uikit {

// Registers the framework's classes that storyboards, nibs and the application entry make by
// name, under their platform names ("UIView", "UIButton", "UIViewController", ...), with
// their initialisers from a coder and the keys a storyboard sets; the keys of each class are
// listed in docs/storyboard-format.md. Enumerations are numbers as the platform numbers them.
// A value of the wrong type is ignored. Also gives the application its storyboard loader.
void registerClasses();

}  // namespace uikit
