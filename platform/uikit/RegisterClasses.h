#pragma once

namespace uikit {

// Registers the framework's classes that storyboards, nibs and the application entry make by
// name, under their platform names ("UIView", "UIButton", "UIViewController", ...), with
// their initialisers from a coder and the keys a storyboard sets; the keys of each class are
// listed in docs/storyboard-format.md. Each class describes itself in its own
// describeClass(); this is only the list. Enumerations are numbers as the platform numbers
// them. A value of the wrong type is ignored; one the key cannot hold is refused (see
// foundation::ClassBuilder). Also gives the application its
// storyboard loader.
void registerClasses();

}  // namespace uikit
